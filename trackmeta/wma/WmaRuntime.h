#pragma once
// One use of the media-format runtime (libWMVCORE.so, "WMVCORE.DLL"): the
// library loaded beside the tag library, a metadata editor created and its
// header-information interface obtained. Everything is released in reverse
// order when the object goes away, also when an error was raised midway.
#include "platform/Module.h"
#include "wmvcore/WmvCore.h"

namespace trackmeta {

class WmaRuntime {
 public:
  WmaRuntime() = default;
  ~WmaRuntime();
  WmaRuntime(const WmaRuntime&) = delete;
  WmaRuntime& operator=(const WmaRuntime&) = delete;

  // Loads the runtime and finds WMCreateEditor. When either fails, shows
  // the "Could not Load Library" error box and returns false.
  bool Load();

  // Both raise EMediaRuntimeError with the runtime's failure code.
  wmvcore::IWMMetadataEditor& CreateEditor();
  wmvcore::IWMHeaderInfo3& QueryHeaderInfo();

 private:
  platform::Module module_;
  wmvcore::WMCreateEditorFunction createEditor_ = nullptr;
  wmvcore::InterfacePtr<wmvcore::IWMMetadataEditor> editor_;
  wmvcore::InterfacePtr<wmvcore::IWMHeaderInfo3> headerInfo_;
};

}  // namespace trackmeta
