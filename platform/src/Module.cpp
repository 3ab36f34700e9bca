// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Module.h"

#include <dlfcn.h>

#include <filesystem>
#include <utility>

#include "platform/AsciiText.h"

namespace platform {

// Loads a shared library by its Windows name from beside the binary that contains a given address,
// and owns the dlopen handle. The name mapping turns "Foo.dll" into "libFoo.so.1". A null handle
// stands for not loaded: failed loads and moved-from objects hold it, and lookup and unloading
// both accept it.
std::string ModuleFileName(std::string_view windowsName) {
  std::string base(windowsName);
  if (base.size() > 4 && UpperCaseAscii(std::string_view(base).substr(base.size() - 4)) == ".DLL")
    base.resize(base.size() - 4);
  return "lib" + base + ".so.1";
}

Module::~Module() { Unload(); }

Module::Module(Module&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Module& Module::operator=(Module&& other) noexcept {
  if (this != &other) {
    // The library held so far is closed first, since overwriting its handle would leak it.
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Module Module::Load(std::string_view windowsName, const void* addressInCaller) {
  Module module;
  Dl_info info{};
  if (addressInCaller == nullptr || dladdr(addressInCaller, &info) == 0 || info.dli_fname == nullptr) return module;
  const auto folder = std::filesystem::path(info.dli_fname).parent_path();
  const std::string name = ModuleFileName(windowsName);
  for (const auto& file : {folder / name, folder / PLATFORM_PRIVATE_LIBRARY_FOLDER / name}) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    module.handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The first file that exists decides: if dlopen fails on it, the second folder is not tried.
    break;
  }
  return module;
}

unsigned long Module::HandleValue() const { return reinterpret_cast<unsigned long>(handle_); }

void* Module::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void Module::Unload() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace platform
