// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lyrics tests share: message boxes recorded instead of shown and
// GBK literals written as UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "core/text/AnsiPath.h"
#include "platform/MessageBox.h"
#include "core/CoreNamespace.h"

namespace decklist::core::testing {

using decklist::core::Gbk;

struct RecordedBox {
  std::string text, caption;  // GBK
  unsigned flags;
};

// Records every message box while it lives.
class BoxRecorder {
 public:
  BoxRecorder() {
    platform::SetMessageBoxHook([this](std::string_view text, std::string_view caption, unsigned flags) {
      boxes.push_back({std::string(text), std::string(caption), flags});
      return 1;
    });
  }
  ~BoxRecorder() { platform::SetMessageBoxHook(nullptr); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<RecordedBox> boxes;
};

}  // namespace decklist::core::testing
