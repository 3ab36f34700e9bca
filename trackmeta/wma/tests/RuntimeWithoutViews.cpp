// SPDX-License-Identifier: GPL-3.0-or-later
// The real runtime as one that shows its attributes only one by one: every
// call goes to the real editor, which is never asked for IWMOpenedFile, so
// the tag editor reads through GetAttributeByIndex as with any runtime.
#include <cstdint>

#include "MetadataEditor.h"
#include "TestEditor.h"
#include "wmvcore/WmvCore.h"

namespace {

using namespace wmvcore;

class ByIndexOnly final : public trackmeta::wma::testing::TestEditor {
 public:
  // Takes over the caller's reference to the real editor: nothing is added to its count here, and
  // the destructor releases it.
  explicit ByIndexOnly(IWMMetadataEditor* editor) {
    editor_ = editor;
    // The query hands out a reference of its own, so the destructor has two to give back. All
    // attribute calls below go through this interface, while Open, Close and Flush go to the
    // editor.
    editor_->QueryInterface(IID_IWMHeaderInfo3, reinterpret_cast<void**>(&header_));
  }
  HRESULT Open(const char16_t* fileName) override { return editor_->Open(fileName); }
  HRESULT Close() override { return editor_->Close(); }
  HRESULT Flush() override { return editor_->Flush(); }
  HRESULT GetAttributeCount(uint16_t stream, uint16_t* count) override {
    return header_->GetAttributeCount(stream, count);
  }
  HRESULT GetAttributeByIndex(uint16_t index, uint16_t* stream, char16_t* name, uint16_t* nameLength,
                              AttrDataType* type, uint8_t* value, uint32_t* valueLength) override {
    return header_->GetAttributeByIndex(index, stream, name, nameLength, type, value, valueLength);
  }
  HRESULT GetAttributeIndices(uint16_t stream, const char16_t* name, const uint16_t* language, uint16_t* indices,
                              uint16_t* count) override {
    return header_->GetAttributeIndices(stream, name, language, indices, count);
  }
  HRESULT ModifyAttribute(uint16_t stream, uint16_t index, AttrDataType type, uint16_t language,
                          const uint8_t* value, uint32_t length) override {
    return header_->ModifyAttribute(stream, index, type, language, value, length);
  }
  HRESULT AddAttribute(uint16_t stream, const char16_t* name, uint16_t* index, AttrDataType type, uint16_t language,
                       const uint8_t* value, uint32_t length) override {
    return header_->AddAttribute(stream, name, index, type, language, value, length);
  }
  HRESULT DeleteAttribute(uint16_t stream, uint16_t index) override { return header_->DeleteAttribute(stream, index); }

 private:
  // Being private, it keeps outside code from deleting the object through this type or placing it
  // on the stack. The two references are released in reverse order of getting them.
  ~ByIndexOnly() override {
    header_->Release();
    editor_->Release();
  }
  // The interfaces this wrapper owns up to. IWMOpenedFile must stay off the list, or the by-index
  // reading would no longer be what gets tested.
  bool Gives(const Guid& iid) const override {
    return iid == IID_IUnknown || iid == IID_IWMMetadataEditor || iid == IID_IWMHeaderInfo || iid == IID_IWMHeaderInfo3;
  }

  IWMMetadataEditor* editor_ = nullptr;
  IWMHeaderInfo3* header_ = nullptr;
};

}  // namespace

// WmaModule finds this function by name at run time, so it needs the unmangled C name and must
// stay exported even in a build that hides symbols by default.
extern "C" __attribute__((visibility("default"))) HRESULT WMCreateEditor(IWMMetadataEditor** editor) {
  *editor = nullptr;
  MetadataEditor* real = MetadataEditor::Create();
  // The caller's pointer is already null here, and WmaRuntime::CreateEditor turns the code into
  // EMediaRuntimeError.
  if (real == nullptr) return E_OUTOFMEMORY;
  *editor = new ByIndexOnly(real);
  return S_OK;
}
