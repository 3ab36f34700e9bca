#pragma once
// Run-time module loading by Windows library name: "WMVCORE.DLL" finds
// "libWMVCORE.so" in the folder of the library that asks.
#include <string>
#include <string_view>

namespace platform {

class Module {
 public:
  Module() = default;
  ~Module();
  Module(Module&& other) noexcept;
  Module& operator=(Module&& other) noexcept;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // `addressInCaller` is any address inside the asking library; its folder
  // is searched. The result is not loaded when the module is missing.
  static Module Load(std::string_view windowsName, const void* addressInCaller);

  bool IsLoaded() const { return handle_ != nullptr; }
  // The module handle as LoadLibrary would give it: 0 when not loaded.
  unsigned long HandleValue() const;
  void* Symbol(const char* name) const;
  void Unload();

 private:
  void* handle_ = nullptr;
};

// File name that a Windows library name maps to: "WMVCORE.DLL" -> "libWMVCORE.so".
std::string ModuleFileName(std::string_view windowsName);

}  // namespace platform
