// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media-format runtime (libWMVCORE.so.1, "WMVCORE.DLL") beside the tag
// library: WmaModule loads it at its first use and keeps it until it goes
// away (loading it for every read made a WMA read twenty times slower);
// while it is missing, every use tries again and shows the error box. One
// WmaRuntime is one use of it: a metadata editor created and its
// header-information interface obtained, released in reverse order when
// the object goes away, also when an error was raised midway.
#include "platform/Module.h"
#include "wmvcore/WmvCore.h"

namespace trackmeta::wma {

class WmaModule {
 public:
  WmaModule() = default;
  WmaModule(const WmaModule&) = delete;
  WmaModule& operator=(const WmaModule&) = delete;

  // WMCreateEditor of the loaded runtime. Loads it when it is not loaded;
  // when that fails, or the export is missing, shows the "Could not Load
  // Library" error box and gives nullptr.
  wmvcore::WMCreateEditorFunction CreateEditorFunction();

 private:
  platform::Module module_;
  wmvcore::WMCreateEditorFunction createEditor_ = nullptr;
};

class WmaRuntime {
 public:
  explicit WmaRuntime(WmaModule& module) : module_(module) {}
  ~WmaRuntime();
  WmaRuntime(const WmaRuntime&) = delete;
  WmaRuntime& operator=(const WmaRuntime&) = delete;

  // The runtime's WMCreateEditor (see WmaModule); false after the box.
  bool Load();

  // Both raise EMediaRuntimeError with the runtime's failure code.
  wmvcore::IWMMetadataEditor& CreateEditor();
  wmvcore::IWMHeaderInfo3& QueryHeaderInfo();

 private:
  WmaModule& module_;
  wmvcore::WMCreateEditorFunction createEditor_ = nullptr;
  wmvcore::InterfacePtr<wmvcore::IWMMetadataEditor> editor_;
  wmvcore::InterfacePtr<wmvcore::IWMHeaderInfo3> headerInfo_;
};

}  // namespace trackmeta::wma
