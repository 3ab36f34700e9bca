// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a batch sent onto the player, or an imported playlist, came to, in
// the interface's language: a line of counts and one line per problem.
#include <QString>
#include <QStringList>

#include "core/send/ImportSummary.h"
#include "core/send/SendSummary.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

struct SummaryText {
  QString headline;
  QStringList problems;  // one line per file or entry that did not get listed, or got another name
};

SummaryText DescribeSend(const send::SendSummary& summary);
SummaryText DescribeImport(const send::ImportSummary& summary);
// Why a batch did not start at all (no player, not enough space...).
QString DescribeRefusal(const send::SendStart& start);
QString DescribeRefusal(const send::ImportStart& start);

}  // namespace decklist::gui
