// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the test runtimes' editors share: one object for the editor and the
// header interface, counted in the COM manner, freeing itself with its last
// reference. Each says which interfaces it gives.
#include <cstdint>

#include "wmvcore/WmvCore.h"

namespace trackmeta::wma::testing {

class TestEditor : public wmvcore::IWMMetadataEditor, public wmvcore::IWMHeaderInfo3 {
 public:
  wmvcore::HRESULT QueryInterface(const wmvcore::Guid& iid, void** object) override {
    using namespace wmvcore;
    *object = nullptr;
    if (!Gives(iid)) return E_NOINTERFACE;
    if (iid == IID_IUnknown || iid == IID_IWMMetadataEditor)
      *object = static_cast<IWMMetadataEditor*>(this);
    else
      *object = static_cast<IWMHeaderInfo3*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override {
    const uint32_t remaining = --references_;
    if (remaining == 0) delete this;
    return remaining;
  }

 protected:
  virtual ~TestEditor() = default;
  // Only the editor's and the header interfaces can be given.
  virtual bool Gives(const wmvcore::Guid& iid) const = 0;

 private:
  uint32_t references_ = 1;
};

}  // namespace trackmeta::wma::testing
