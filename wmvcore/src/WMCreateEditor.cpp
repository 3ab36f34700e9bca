// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's one export.
#include "MetadataEditor.h"

// The caller owns the one reference the editor comes with; on failure *editor is set to null.
extern "C" wmvcore::HRESULT WMCreateEditor(wmvcore::IWMMetadataEditor** editor) {
  if (editor == nullptr) return wmvcore::E_POINTER;
  *editor = wmvcore::MetadataEditor::Create();
  return *editor != nullptr ? wmvcore::S_OK : wmvcore::E_OUTOFMEMORY;
}
