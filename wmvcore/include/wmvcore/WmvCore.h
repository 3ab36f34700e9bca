// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media-format runtime's metadata interfaces, as the tag library uses
// them: a metadata editor that opens an ASF (WMA) file, and a header-info
// interface that lists, reads, changes, adds and deletes its attributes.
//
// The runtime is libWMVCORE.so, loaded at run time; its one export is
// WMCreateEditor. Objects are reference counted in the COM manner:
// QueryInterface and AddRef add a reference, Release drops one, and the
// object frees itself when the last is gone. No method lets an exception
// escape; every failure is an HRESULT with the high bit set.
#include <cstdint>

namespace wmvcore {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
// The file is missing or cannot be read.
inline constexpr HRESULT E_FILE_NOT_FOUND = static_cast<HRESULT>(0x80070002);
// The file is not an ASF file.
inline constexpr HRESULT E_INVALID_DATA = static_cast<HRESULT>(0x8007000D);
// A caller's buffer is smaller than the data; the needed size is reported.
inline constexpr HRESULT E_INSUFFICIENT_BUFFER = static_cast<HRESULT>(0x8007007A);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

// An interface identifier, laid out like the Windows GUID.
struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend constexpr bool operator==(const Guid& a, const Guid& b) {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.data4[i] != b.data4[i]) return false;
    return true;
  }
};

inline constexpr Guid IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid IID_IWMMetadataEditor{
    0x96406BD9, 0x2B2B, 0x11D3, {0xB3, 0x6B, 0x00, 0xC0, 0x4F, 0x61, 0x08, 0xFF}};
inline constexpr Guid IID_IWMHeaderInfo{
    0x96406BDA, 0x2B2B, 0x11D3, {0xB3, 0x6B, 0x00, 0xC0, 0x4F, 0x61, 0x08, 0xFF}};
inline constexpr Guid IID_IWMHeaderInfo3{
    0x15CC68E3, 0x27CC, 0x4ECD, {0xB2, 0x22, 0x3F, 0x5D, 0x02, 0xD8, 0x0B, 0xD5}};

// Attribute data types, numbered as the runtime numbers them. String values
// are UTF-16 little-endian; numbers are little-endian; a Boolean is 4 bytes.
enum class AttrDataType : uint32_t {
  Dword = 0,
  String = 1,
  Binary = 2,
  Bool = 3,
  Qword = 4,
  Word = 5,
  Guid = 6,
};

// Stream number of the file-level attributes, and "any stream" in lookups.
inline constexpr uint16_t kFileLevelStream = 0;
inline constexpr uint16_t kAnyStream = 0xFFFF;

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IWMHeaderInfo : public IUnknown {
 public:
  virtual HRESULT GetAttributeCount(uint16_t stream, uint16_t* count) = 0;
  // With `name` null, reports the name length in UTF-16 units (terminating
  // null included) in `nameLength`; with `value` null, reports the value size
  // in bytes in `valueLength` (string values include their terminating
  // null). With a buffer that is too small: E_INSUFFICIENT_BUFFER and the
  // needed size. `stream` names the stream to look in.
  virtual HRESULT GetAttributeByIndex(uint16_t index, uint16_t* stream, char16_t* name,
                                      uint16_t* nameLength, AttrDataType* type, uint8_t* value,
                                      uint32_t* valueLength) = 0;

 protected:
  ~IWMHeaderInfo() = default;
};

class IWMHeaderInfo3 : public IWMHeaderInfo {
 public:
  // Indices of the attributes called `name` (ASCII letters compared without
  // regard to case) in `stream` (kAnyStream: every stream) and, unless
  // `language` is null, of that language. With `indices` null only the
  // number is reported in `count`; otherwise `count` gives the buffer's room.
  virtual HRESULT GetAttributeIndices(uint16_t stream, const char16_t* name,
                                      const uint16_t* language, uint16_t* indices,
                                      uint16_t* count) = 0;
  virtual HRESULT ModifyAttribute(uint16_t stream, uint16_t index, AttrDataType type,
                                  uint16_t language, const uint8_t* value, uint32_t length) = 0;
  virtual HRESULT AddAttribute(uint16_t stream, const char16_t* name, uint16_t* index,
                               AttrDataType type, uint16_t language, const uint8_t* value,
                               uint32_t length) = 0;
  virtual HRESULT DeleteAttribute(uint16_t stream, uint16_t index) = 0;

 protected:
  ~IWMHeaderInfo3() = default;
};

class IWMMetadataEditor : public IUnknown {
 public:
  // `fileName` is a null-terminated UTF-16 path in the system's path form
  // (drive letters allowed).
  virtual HRESULT Open(const char16_t* fileName) = 0;
  // Discards changes that were not flushed.
  virtual HRESULT Close() = 0;
  // Writes the changed attributes into the file.
  virtual HRESULT Flush() = 0;

 protected:
  ~IWMMetadataEditor() = default;
};

// Not of the published runtime: what this runtime's editor read of the file
// it opened, so that a caller needs neither open nor read it again.
inline constexpr Guid IID_IWMOpenedFile{
    0x5D1E7C3A, 0x9B42, 0x4F0E, {0x8C, 0x61, 0x2A, 0x7D, 0x13, 0xE4, 0x55, 0x90}};

// A file as a stat gave it when it was opened.
struct OpenedFileStatus {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
};

// One file-level attribute where the runtime holds it: what
// GetAttributeByIndex copies out, without the copying.
struct AttributeView {
  const uint8_t* name = nullptr;  // UTF-16LE, no terminating null
  uint32_t nameBytes = 0;
  AttrDataType type = AttrDataType::Binary;
  const uint8_t* value = nullptr;  // the value's bytes; a string without its terminating null
  uint32_t valueBytes = 0;
};

class IWMOpenedFile : public IUnknown {
 public:
  virtual HRESULT GetFileStatus(OpenedFileStatus* status) = 0;
  // The file's bytes from its start to the end of its ASF header object, as
  // read at the open; valid until the next change or Close. E_FAIL when the
  // runtime did not read the header itself.
  virtual HRESULT GetHeaderBytes(const uint8_t** bytes, uint32_t* length) = 0;
  // The file-level attributes in index order, as GetAttributeByIndex gives
  // them; valid until the next change or Close.
  virtual HRESULT GetAttributeViews(const AttributeView** views, uint16_t* count) = 0;

 protected:
  ~IWMOpenedFile() = default;
};

// Signature of the runtime's export, as looked up by name.
using WMCreateEditorFunction = HRESULT (*)(IWMMetadataEditor** editor);
inline constexpr const char* kWMCreateEditorName = "WMCreateEditor";

// Holds one reference to an interface and releases it when reset or
// destroyed.
template <typename Interface>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  ~InterfacePtr() { Reset(); }
  InterfacePtr(const InterfacePtr&) = delete;
  InterfacePtr& operator=(const InterfacePtr&) = delete;

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Releases the held reference and gives the slot for an out parameter.
  Interface** Receive() {
    Reset();
    return &pointer_;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

  void Reset() {
    if (pointer_ != nullptr) {
      Interface* held = pointer_;
      pointer_ = nullptr;
      held->Release();
    }
  }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace wmvcore

// The runtime's export: creates a metadata editor with one reference.
extern "C" __attribute__((visibility("default"))) wmvcore::HRESULT WMCreateEditor(
    wmvcore::IWMMetadataEditor** editor);
