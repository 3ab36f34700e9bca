// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings/SettingsWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/lyrics/LyricsSettings.h"
#include "core/send/ConversionChoice.h"
#include "core/settings/DesktopSettings.h"
#include "gui/common/Notice.h"
#include "gui/common/ProgramIcon.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Edits the stored settings in a dialog where each setting is tied to its field by a Binding, made
// of a function that fills the field and one that reads it as the text to store. The constructor
// builds the fields, registers the bindings and then calls Load, which fills the fields and
// remembers what they read. On OK, accept calls Save, which writes only what differs from that and
// closes the dialog only if the writing worked. Settings fixed by an environment variable are
// shown but locked.
constexpr int kMp3Rates[] = {128, 192, 256, 320};
constexpr int kLowestVorbisQuality = 3;
constexpr int kHighestVorbisQuality = 8;

// Data that the box does not offer leaves the selection as it was, which FillQualities relies on.
void SelectData(QComboBox& box, const QVariant& data) {
  const int index = box.findData(data);
  if (index >= 0) box.setCurrentIndex(index);
}

}  // namespace

SettingsWindow::SettingsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SettingsWindow"));
  setWindowTitle(tr("设置"));
  GiveProgramIcon(*this);

  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("ConversionFormat"));
  format_->addItem(tr("MP3"), QStringLiteral("mp3"));
  format_->addItem(tr("Ogg Vorbis"), QStringLiteral("ogg"));
  quality_ = new QComboBox(this);
  quality_->setObjectName(QStringLiteral("ConversionQuality"));
  // Connected after the formats were added, so adding them does not trigger it; the first filling
  // is the direct call below.
  connect(format_, &QComboBox::currentIndexChanged, this, [this] { FillQualities(); });
  FillQualities();
  lyricsHost_ = new QLineEdit(this);
  lyricsHost_->setObjectName(QStringLiteral("LyricsHost"));
  lyricsReferer_ = new QLineEdit(this);
  lyricsReferer_->setObjectName(QStringLiteral("LyricsReferer"));
  lyricsTimeout_ = new QSpinBox(this);
  lyricsTimeout_->setObjectName(QStringLiteral("LyricsTimeout"));
  // The setting is kept in milliseconds but edited in whole seconds, from 1 up.
  lyricsTimeout_->setRange(1, kMaxLyricsTimeoutMs / 1000);
  lyricsTimeout_->setSuffix(tr(" 秒"));
  closeAction_ = new QComboBox(this);
  closeAction_->setObjectName(QStringLiteral("CloseAction"));
  closeAction_->addItem(tr("隐藏到通知区域"), QStringLiteral("hide"));
  closeAction_->addItem(tr("退出程序"), QStringLiteral("quit"));
  language_ = new QComboBox(this);
  language_->setObjectName(QStringLiteral("Language"));
  language_->addItem(tr("跟随系统"), QStringLiteral("auto"));
  // The language names are not translated, so that users can find their own whatever the interface
  // shows.
  language_->addItem(QStringLiteral("中文"), QStringLiteral("zh"));
  language_->addItem(QStringLiteral("English"), QStringLiteral("en"));

  form_ = new QFormLayout;
  form_->addRow(tr("转换格式："), format_);
  form_->addRow(tr("转换质量："), quality_);
  form_->addRow(tr("歌词服务器："), lyricsHost_);
  form_->addRow(tr("引用页地址："), lyricsReferer_);
  form_->addRow(tr("歌词等待时间："), lyricsTimeout_);
  form_->addRow(tr("关闭主界面时："), closeAction_);
  form_->addRow(tr("界面语言："), language_);
  auto* note = new QLabel(tr("界面语言在下次启动时生效。没有通知区域时，关闭主界面总是退出程序。"), this);
  note->setWordWrap(true);

  auto* ok = new QPushButton(tr("确定"), this);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &SettingsWindow::accept);
  auto* cancel = new QPushButton(tr("取消"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(cancel, &QPushButton::clicked, this, &SettingsWindow::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addWidget(note);
  layout->addLayout(buttons);

  // The conversion choice is one setting shown in two fields.
  Bind(
      &settings::kConversion, format_,
      [this] {
        const convert::ConversionSettings choice = send::ConversionChoiceFromSettings();
        const bool ogg = choice.format == convert::OutputFormat::OggVorbis;
        SelectData(*format_, ogg ? QStringLiteral("ogg") : QStringLiteral("mp3"));
        // Must come after the format, because a change of format refills the quality list. The two
        // fields are read back as one text, such as "ogg:5" or "mp3:192".
        SelectData(*quality_, ogg ? choice.vorbisQuality : choice.mp3BitrateKbps);
      },
      [this] { return format_->currentData().toString() + u':' + QString::number(quality_->currentData().toInt()); });
  Bind(
      &settings::kLyricsHost, lyricsHost_,
      [this] { lyricsHost_->setText(QString::fromStdString(LyricsEndpoint::FromSettings().host)); },
      [this] { return lyricsHost_->text().trimmed(); });
  Bind(
      &settings::kLyricsReferer, lyricsReferer_,
      [this] { lyricsReferer_->setText(QString::fromStdString(LyricsEndpoint::FromSettings().referer)); },
      [this] { return lyricsReferer_->text().trimmed(); });
  // A timeout of 1500 ms would show as 1 second and read back as "1000". Since that is also what
  // Load remembers, an untouched field is not written and the 1500 stays.
  Bind(
      &settings::kLyricsTimeout, lyricsTimeout_,
      [this] { lyricsTimeout_->setValue(LyricsEndpoint::FromSettings().timeoutMs / 1000); },
      [this] { return QString::number(lyricsTimeout_->value() * 1000); });
  Bind(
      &settings::kCloseAction, closeAction_,
      [this] { SelectData(*closeAction_, QString::fromLatin1(settings::CloseActionText(settings::CloseActionSetting()))); },
      [this] { return closeAction_->currentData().toString(); });
  Bind(
      &settings::kLanguage, language_,
      [this] { SelectData(*language_, QString::fromLatin1(settings::LanguageText(settings::LanguageSetting()))); },
      [this] { return language_->currentData().toString(); });
  // Has to follow the last Bind, as it goes through the registered bindings.
  Load();
}

void SettingsWindow::Bind(const settings::Setting* setting, QWidget* field, std::function<void()> load,
                          std::function<QString()> current) {
  // Binding holds `current` before `load`, the reverse of the parameters here; the remembered
  // value is empty until Load runs.
  bindings_.push_back({setting, field, std::move(current), std::move(load), {}});
}

void SettingsWindow::FillQualities() {
  // Read before clear() drops it; on the first call the box is empty and this is invalid.
  const QVariant kept = quality_->currentData();
  quality_->clear();
  if (format_->currentData().toString() == QStringLiteral("ogg")) {
    for (int quality = kLowestVorbisQuality; quality <= kHighestVorbisQuality; ++quality)
      quality_->addItem(tr("质量 %1").arg(quality), quality);
    // The default for this format, kept unless the earlier choice is found again below.
    SelectData(*quality_, 5);
  } else {
    for (const int rate : kMp3Rates) quality_->addItem(tr("%1 kbit/s").arg(rate), rate);
    SelectData(*quality_, 192);
  }
  // Going from MP3 at 192 to Ogg finds no 192 among 3 to 8, so quality 5 stays; refilling for the
  // same format keeps the user's choice.
  if (kept.isValid()) SelectData(*quality_, kept);
}

void SettingsWindow::Load() {
  for (Binding& binding : bindings_) {
    binding.load();
    // Taken from the field, not from the stored text, so that rounding or trimming by the field
    // does not count as a change.
    binding.loaded = binding.current();
    const settings::Setting& setting = *binding.setting;
    const bool overridden = settings::Overridden(setting);
    binding.field->setEnabled(!overridden);
    binding.field->setToolTip(overridden ? tr("由环境变量 %1 决定").arg(QString::fromLatin1(setting.variable))
                                         : QString());
    // The conversion binding names only the format field, so the quality field is locked and given
    // its tooltip along with it.
    if (binding.field == format_) {
      quality_->setEnabled(!overridden);
      quality_->setToolTip(binding.field->toolTip());
    }
  }
}

// Stops at the first setting that cannot be stored. Those already written have their remembered
// value updated, so another OK tries only the rest.
bool SettingsWindow::Save() {
  for (Binding& binding : bindings_) {
    const settings::Setting& setting = *binding.setting;
    // The field shows the environment's value, which must not end up in the user's settings.
    if (settings::Overridden(setting)) continue;
    const QString value = binding.current();
    if (value == binding.loaded) continue;
    if (!settings::Store(setting, value.toStdString())) return false;
    binding.loaded = value;
  }
  return true;
}

void SettingsWindow::accept() {
  if (!Save()) {
    ShowError(this, tr("设置"),
              tr("设置无法保存到 %1。").arg(QString::fromStdString(settings::SettingsFilePath())));
    // The dialog stays open with the user's entries, to try again or cancel.
    return;
  }
  QDialog::accept();
}

}  // namespace decklist::gui

#include "moc_SettingsWindow.cpp"
