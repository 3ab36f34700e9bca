// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Run-time module loading by Windows library name: "WMVCORE.DLL" finds the
// soname "libWMVCORE.so.1" in the folder of the library that asks, or else
// in the private folder below it where an installed prefix keeps the
// program's own libraries (lib/decklist).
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

  // `addressInCaller` is any address inside the asking library; its folder,
  // then its private folder, is searched. The result is not loaded when the
  // module is in neither.
  static Module Load(std::string_view windowsName, const void* addressInCaller);

  bool IsLoaded() const { return handle_ != nullptr; }
  // The module handle as LoadLibrary would give it: 0 when not loaded.
  unsigned long HandleValue() const;
  void* Symbol(const char* name) const;
  void Unload();

 private:
  void* handle_ = nullptr;
};

// File name that a Windows library name maps to: the soname of the module's
// first interface, "WMVCORE.DLL" -> "libWMVCORE.so.1".
std::string ModuleFileName(std::string_view windowsName);

}  // namespace platform
