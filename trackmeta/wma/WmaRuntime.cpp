// SPDX-License-Identifier: GPL-3.0-or-later
#include "WmaRuntime.h"

#include <cstdio>
#include <string>

#include "Errors.h"
#include "platform/MessageBox.h"

namespace trackmeta::wma {
namespace {

// Any address inside this library, so the runtime is looked for beside it.
const char kLibraryAnchor = 0;

// The format must take exactly one unsigned value: E_FAIL through "$%08X" comes out as
// "$80004005". snprintf cuts a longer message to fit the buffer.
[[noreturn]] void RaiseRuntimeError(const char* format, wmvcore::HRESULT code) {
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(code));
  throw EMediaRuntimeError(text);
}

}  // namespace

wmvcore::WMCreateEditorFunction WmaModule::CreateEditorFunction() {
  // The export's address doubles as the loaded mark: once it is found, later calls return here
  // without touching the module.
  if (createEditor_ != nullptr) return createEditor_;
  module_ = platform::Module::Load("WMVCORE.DLL", &kLibraryAnchor);
  if (module_.IsLoaded())
    createEditor_ = reinterpret_cast<wmvcore::WMCreateEditorFunction>(module_.Symbol(wmvcore::kWMCreateEditorName));
  if (createEditor_ != nullptr) return createEditor_;
  // A runtime without the export is of no use; it counts as not loadable.
  module_.Unload();
  char text[64];
  std::snprintf(text, sizeof text, "Could not Load Library ($%lX).", module_.HandleValue());
  platform::ShowMessageBox(text, "Error", platform::kMbOk | platform::kMbIconError);
  return nullptr;
}

// The header interface goes before the editor it came from is closed. The test on editor_ covers a
// use that ended before CreateEditor obtained one.
WmaRuntime::~WmaRuntime() {
  headerInfo_.Reset();
  if (editor_) editor_->Close();
  editor_.Reset();
}

bool WmaRuntime::Load() {
  // CreateEditor calls through this pointer without testing it, so a caller must stop when this
  // returns false.
  createEditor_ = module_.CreateEditorFunction();
  return createEditor_ != nullptr;
}

wmvcore::IWMMetadataEditor& WmaRuntime::CreateEditor() {
  const wmvcore::HRESULT result = createEditor_(editor_.Receive());
  // A success code that leaves no editor raises too, so the message can show $00000000.
  if (wmvcore::Failed(result) || !editor_) RaiseRuntimeError("Could not create Metadata Editor ($%08X).", result);
  return *editor_.Get();
}

// Needs a CreateEditor that succeeded, since editor_ is dereferenced untested. The reference
// returned stays owned by this object and must not outlive it.
wmvcore::IWMHeaderInfo3& WmaRuntime::QueryHeaderInfo() {
  const wmvcore::HRESULT result = editor_->QueryInterface(wmvcore::IID_IWMHeaderInfo3, headerInfo_.ReceiveVoid());
  if (wmvcore::Failed(result) || !headerInfo_) RaiseRuntimeError("Could not QI for IWMHeaderInfo3 ($%08X).", result);
  return *headerInfo_.Get();
}

}  // namespace trackmeta::wma
