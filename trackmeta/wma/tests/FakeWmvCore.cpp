// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in runtime for tests that fails where the environment variable
// FAKE_WMVCORE_FAILURE says: "create", "query", "open" or "flush". It holds
// no attributes and accepts every change. Built without WMCreateEditor when
// FAKE_WMVCORE_NO_EXPORT is defined.
#include <cstdlib>
#include <string_view>

#include "TestEditor.h"
#include "wmvcore/WmvCore.h"

namespace {

using namespace wmvcore;

// The variable is read at each call, so a test can switch a failure on and off while the runtime
// stays loaded. Unset, nothing fails.
bool FailsAt(std::string_view step) {
  const char* failure = std::getenv("FAKE_WMVCORE_FAILURE");
  return failure != nullptr && step == failure;
}

class FakeEditor final : public trackmeta::wma::testing::TestEditor {
 public:
  HRESULT Open(const char16_t*) override { return FailsAt("open") ? E_FILE_NOT_FOUND : S_OK; }
  HRESULT Close() override { return S_OK; }
  HRESULT Flush() override { return FailsAt("flush") ? E_FAIL : S_OK; }
  HRESULT GetAttributeCount(uint16_t, uint16_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetAttributeByIndex(uint16_t, uint16_t*, char16_t*, uint16_t*, AttrDataType*, uint8_t*, uint32_t*) override {
    return E_INVALIDARG;
  }
  HRESULT GetAttributeIndices(uint16_t, const char16_t*, const uint16_t*, uint16_t*, uint16_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT ModifyAttribute(uint16_t, uint16_t, AttrDataType, uint16_t, const uint8_t*, uint32_t) override { return S_OK; }
  HRESULT AddAttribute(uint16_t, const char16_t*, uint16_t* index, AttrDataType, uint16_t, const uint8_t*, uint32_t) override {
    *index = 0;
    return S_OK;
  }
  HRESULT DeleteAttribute(uint16_t, uint16_t) override { return S_OK; }

 private:
  bool Gives(const Guid& iid) const override { return !FailsAt("query") && iid == IID_IWMHeaderInfo3; }
};

}  // namespace

#ifndef FAKE_WMVCORE_NO_EXPORT
// C linkage keeps the exported name unmangled for lookup by name.
extern "C" HRESULT WMCreateEditor(IWMMetadataEditor** editor) {
  *editor = nullptr;
  if (FailsAt("create")) return E_FAIL;
  *editor = new FakeEditor();
  return S_OK;
}
#endif
