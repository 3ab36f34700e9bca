// SPDX-License-Identifier: GPL-3.0-or-later
#include "MetadataEditor.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "AttributeValue.h"

namespace wmvcore {
namespace {

// Runs a method body; nothing may leave the runtime as an exception.
template <typename Body>
HRESULT Guarded(Body&& body) noexcept {
  // Running out of memory keeps its own result code; any other exception becomes E_FAIL. The
  // function is noexcept, so an exception that got past these handlers would end the process.
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// A null-terminated UTF-16 text, or nullopt for a null pointer.
std::optional<std::u16string_view> TextArgument(const char16_t* text) {
  // Null is kept apart from an empty text, which gives a valid empty view. The view borrows the
  // caller's characters and does not outlive the call that receives them.
  if (text == nullptr) return std::nullopt;
  return std::u16string_view(text);
}

// A header this large is not kept in a recycled editor's room.
constexpr size_t kLargestKeptRoom = 1u << 20;

}  // namespace

// The one editor kept for reuse. Once the library is being unloaded no
// editor is kept, so none outlives it.
struct KeptEditor {
  // Null, or an editor nobody holds a reference to. It is taken and filled in single atomic steps,
  // so two threads cannot be given the same editor.
  std::atomic<MetadataEditor*> editor{nullptr};
  std::atomic<bool> unloading{false};
  ~KeptEditor() {
    // Set before the slot is emptied, so that a release starting later sees it and deletes its
    // editor instead of keeping it.
    unloading = true;
    delete editor.exchange(nullptr);
  }
};

namespace {
// As a static object it is destroyed at exit or unload, which is when the kept editor is freed.
KeptEditor gKept;
}  // namespace

MetadataEditor* MetadataEditor::Create() {
  // Taking the editor and emptying the slot are one step: a second caller at the same moment finds
  // null and allocates. The kept editor is already closed and holds one reference, as Recycle left
  // it.
  if (MetadataEditor* kept = gKept.editor.exchange(nullptr)) return kept;
  return new (std::nothrow) MetadataEditor();
}

// All resetting has to come before the compare-exchange. Once the editor is in the slot, another
// thread may take it through Create, so nothing after that may touch its members.
void MetadataEditor::Recycle() {
  open_ = false;
  file_.attributes.Clear();
  file_.attributes.ShrinkTo(kLargestKeptRoom);
  scratch_.bytes.ShrinkTo(kLargestKeptRoom);
  // The reference that the next caller of Create will own.
  references_ = 1;
  MetadataEditor* none = nullptr;
  // Succeeds only when the slot is empty: of two editors released one after the other, the first
  // is kept and the second deleted.
  if (gKept.unloading || !gKept.editor.compare_exchange_strong(none, this)) delete this;
}

HRESULT MetadataEditor::QueryInterface(const Guid& iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Each interface is a separate base with its own address, so the cast must come before the
  // conversion to void*. IUnknown is answered with the same base each time, because COM callers
  // compare that pointer to tell whether two interfaces belong to one object.
  if (iid == IID_IUnknown || iid == IID_IWMMetadataEditor) {
    *object = static_cast<IWMMetadataEditor*>(this);
  } else if (iid == IID_IWMHeaderInfo || iid == IID_IWMHeaderInfo3) {
    *object = static_cast<IWMHeaderInfo3*>(this);
  } else if (iid == IID_IWMOpenedFile) {
    *object = static_cast<IWMOpenedFile*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

uint32_t MetadataEditor::AddRef() { return ++references_; }

uint32_t MetadataEditor::Release() {
  // Held in a local because Recycle may delete this editor or hand it to another thread, after
  // which references_ must not be read.
  const uint32_t remaining = --references_;
  if (remaining == 0) Recycle();
  return remaining;
}

HRESULT MetadataEditor::Open(const char16_t* fileName) {
  return Guarded([&] {
    const std::optional<std::u16string_view> path = TextArgument(fileName);
    if (!path) return E_POINTER;
    // One file at a time: a second Open needs a Close first.
    if (open_) return E_UNEXPECTED;
    const HRESULT result = ReadAsfFile(*path, file_, scratch_);
    // A failed read leaves the editor closed, so Open can be tried again.
    open_ = Succeeded(result);
    return result;
  });
}

// Nothing is written here: changes not yet flushed are dropped with the list.
HRESULT MetadataEditor::Close() {
  if (!open_) return E_UNEXPECTED;
  open_ = false;
  file_.attributes.Clear();
  return S_OK;
}

HRESULT MetadataEditor::Flush() {
  return Guarded([&] {
    if (!open_) return E_UNEXPECTED;
    if (!file_.attributes.Changed()) return S_OK;
    const HRESULT result = WriteAsfFile(file_);
    // Marked only after success, so a failed write still counts as changed and a later Flush tries
    // again.
    if (Succeeded(result)) file_.attributes.MarkWritten();
    return result;
  });
}

HRESULT MetadataEditor::GetAttributeCount(uint16_t stream, uint16_t* count) {
  if (count == nullptr) return E_POINTER;
  if (!open_) return E_UNEXPECTED;
  // Only file-level attributes are listed.
  *count = stream == kFileLevelStream ? static_cast<uint16_t>(file_.attributes.Count()) : 0;
  return S_OK;
}

HRESULT MetadataEditor::GetAttributeByIndex(uint16_t index, uint16_t* stream, char16_t* name,
                                            uint16_t* nameLength, AttrDataType* type, uint8_t* value,
                                            uint32_t* valueLength) {
  return Guarded([&] {
    if (stream == nullptr || nameLength == nullptr || type == nullptr || valueLength == nullptr) return E_POINTER;
    if (!open_) return E_UNEXPECTED;
    // Although passed by pointer, the stream is only read here.
    if (*stream != kFileLevelStream) return E_INVALIDARG;
    const AttributeEntry* entry = file_.attributes.At(index);
    if (entry == nullptr) return E_INVALIDARG;

    const AttributeList& attributes = file_.attributes;
    const size_t entryNameLength = attributes.NameLength(*entry);
    // The count includes the terminating null and must fit 16 bits, so 65534 units is the longest
    // name that can be returned.
    if (entryNameLength + 1 > 0xFFFF) return E_FAIL;
    const auto neededName = static_cast<uint16_t>(entryNameLength + 1);
    const auto neededValue = static_cast<uint32_t>(attributes.ValueSize(*entry));
    // Decided before the lengths are overwritten: on entry they hold the caller's room, on return
    // the size needed. A null buffer is never too small, so a first call without buffers just asks
    // for sizes; the name "Title" reports 6 units.
    const bool nameTooSmall = name != nullptr && *nameLength < neededName;
    const bool valueTooSmall = value != nullptr && *valueLength < neededValue;
    *type = entry->stored.type;
    *nameLength = neededName;
    *valueLength = neededValue;
    // The type and both sizes are set by now, so the caller can enlarge its buffers and call
    // again. Neither buffer is touched, even if one was large enough.
    if (nameTooSmall || valueTooSmall) return E_INSUFFICIENT_BUFFER;
    if (name != nullptr) {
      attributes.CopyName(*entry, name);
      name[entryNameLength] = u'\0';
    }
    if (value != nullptr && neededValue > 0) attributes.CopyValue(*entry, value);
    return S_OK;
  });
}

HRESULT MetadataEditor::GetAttributeIndices(uint16_t stream, const char16_t* name, const uint16_t* language,
                                            uint16_t* indices, uint16_t* count) {
  return Guarded([&] {
    const std::optional<std::u16string_view> wanted = TextArgument(name);
    if (!wanted || count == nullptr) return E_POINTER;
    if (!open_) return E_UNEXPECTED;
    std::vector<uint16_t> found;
    // Any other stream yields no matches and S_OK, not E_INVALIDARG as in the methods that take an
    // index.
    if (stream == kFileLevelStream || stream == kAnyStream) found = file_.attributes.IndicesOf(*wanted, language);
    // Compared before *count is replaced: three matches with room for two set *count to 3, copy
    // nothing and return E_INSUFFICIENT_BUFFER.
    const bool tooSmall = indices != nullptr && *count < found.size();
    *count = static_cast<uint16_t>(found.size());
    if (tooSmall) return E_INSUFFICIENT_BUFFER;
    if (indices != nullptr) std::copy(found.begin(), found.end(), indices);
    return S_OK;
  });
}

HRESULT MetadataEditor::ModifyAttribute(uint16_t stream, uint16_t index, AttrDataType type, uint16_t language,
                                        const uint8_t* value, uint32_t length) {
  return Guarded([&] {
    if (!open_) return E_UNEXPECTED;
    if (stream != kFileLevelStream) return E_INVALIDARG;
    return file_.attributes.Modify(index, type, language, value, length);
  });
}

HRESULT MetadataEditor::AddAttribute(uint16_t stream, const char16_t* name, uint16_t* index, AttrDataType type,
                                     uint16_t language, const uint8_t* value, uint32_t length) {
  return Guarded([&] {
    const std::optional<std::u16string_view> wanted = TextArgument(name);
    if (!wanted || index == nullptr) return E_POINTER;
    if (!open_) return E_UNEXPECTED;
    if (stream != kFileLevelStream) return E_INVALIDARG;
    size_t added = 0;
    const HRESULT result = file_.attributes.Add(*wanted, type, language, value, length, added);
    // On failure the caller's index stays as it was.
    if (Succeeded(result)) *index = static_cast<uint16_t>(added);
    return result;
  });
}

HRESULT MetadataEditor::DeleteAttribute(uint16_t stream, uint16_t index) {
  return Guarded([&] {
    if (!open_) return E_UNEXPECTED;
    if (stream != kFileLevelStream) return E_INVALIDARG;
    return file_.attributes.Delete(index);
  });
}

HRESULT MetadataEditor::GetFileStatus(OpenedFileStatus* status) {
  if (status == nullptr) return E_POINTER;
  if (!open_) return E_UNEXPECTED;
  // Reported from what file_ holds; the disk is not asked again.
  const platform::FileIdentity& identity = file_.identity;
  *status = {identity.device, identity.inode, identity.size, identity.modifiedNs};
  return S_OK;
}

// Gives a pointer into the editor's own storage, not a copy, so the caller must not use it once
// the attributes change or the file is closed.
HRESULT MetadataEditor::GetHeaderBytes(const uint8_t** bytes, uint32_t* length) {
  if (bytes == nullptr || length == nullptr) return E_POINTER;
  if (!open_) return E_UNEXPECTED;
  if (file_.headerLength == 0) return E_FAIL;
  *bytes = file_.attributes.StoredBytes().data();
  *length = file_.headerLength;
  return S_OK;
}

HRESULT MetadataEditor::GetAttributeViews(const AttributeView** views, uint16_t* count) {
  if (views == nullptr || count == nullptr) return E_POINTER;
  if (!open_) return E_UNEXPECTED;
  return Guarded([&] {
    const AttributeList& attributes = file_.attributes;
    const std::span<const uint8_t> store = attributes.StoredBytes();
    // Resizing can throw, hence the guard. The array belongs to the editor and is overwritten by
    // the next call.
    views_.resize(attributes.Count());
    for (size_t i = 0; i < views_.size(); ++i) {
      const FoundAttribute& stored = attributes.At(i)->stored;
      // Lengths are in bytes, and names are UTF-16LE without a terminating null. The pointers lead
      // into the attribute store, so they last no longer than its present buffer.
      views_[i] = {store.data() + stored.name.offset, stored.name.length, stored.type,
                   store.data() + stored.value.offset, stored.value.length};
    }
    *views = views_.data();
    *count = static_cast<uint16_t>(views_.size());
    return S_OK;
  });
}

}  // namespace wmvcore
