// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One metadata editor object: IWMMetadataEditor and IWMHeaderInfo3 on one
// reference count, over the attribute list of the file it opened. An
// editor whose last reference is released is kept, closed, for the next
// Create, with the room its file took, so that files read one after
// another cost no allocation.
#include <atomic>
#include <vector>

#include "AsfFileStore.h"
#include "wmvcore/WmvCore.h"

namespace wmvcore {

class MetadataEditor final : public IWMMetadataEditor, public IWMHeaderInfo3, public IWMOpenedFile {
 public:
  // A new editor with one reference, or the one kept; nullptr when out of
  // memory.
  static MetadataEditor* Create();

  MetadataEditor(const MetadataEditor&) = delete;
  MetadataEditor& operator=(const MetadataEditor&) = delete;

  HRESULT QueryInterface(const Guid& iid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  HRESULT Open(const char16_t* fileName) override;
  HRESULT Close() override;
  HRESULT Flush() override;

  HRESULT GetAttributeCount(uint16_t stream, uint16_t* count) override;
  HRESULT GetAttributeByIndex(uint16_t index, uint16_t* stream, char16_t* name, uint16_t* nameLength,
                              AttrDataType* type, uint8_t* value, uint32_t* valueLength) override;
  HRESULT GetAttributeIndices(uint16_t stream, const char16_t* name, const uint16_t* language,
                              uint16_t* indices, uint16_t* count) override;
  HRESULT ModifyAttribute(uint16_t stream, uint16_t index, AttrDataType type, uint16_t language,
                          const uint8_t* value, uint32_t length) override;
  HRESULT AddAttribute(uint16_t stream, const char16_t* name, uint16_t* index, AttrDataType type,
                       uint16_t language, const uint8_t* value, uint32_t length) override;
  HRESULT DeleteAttribute(uint16_t stream, uint16_t index) override;

  HRESULT GetFileStatus(OpenedFileStatus* status) override;
  HRESULT GetHeaderBytes(const uint8_t** bytes, uint32_t* length) override;
  HRESULT GetAttributeViews(const AttributeView** views, uint16_t* count) override;

 private:
  MetadataEditor() = default;
  ~MetadataEditor() = default;
  // Closes the editor and keeps it for the next Create, or frees it.
  void Recycle();
  friend struct KeptEditor;

  std::atomic<uint32_t> references_{1};
  bool open_ = false;
  AsfFileState file_;  // the file opened, while open_
  AsfHeaderValues scratch_;
  // What GetAttributeViews gave last; room reused.
  std::vector<AttributeView> views_;
};

}  // namespace wmvcore
