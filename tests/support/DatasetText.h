#pragma once

#include "data/Dataset.h"

#include <QStringList>

#include <functional>

namespace girn::test {

// A value as the comparisons show it: NULL as "<null>".
QString ShownValue(const Value &value);

// A dataset's rows as texts, columns joined by "|", for holding what two
// statements give against each other. keepColumn chooses columns by
// position and keepRow rows by position; empty keeps them all.
QStringList RowsAsText(const Dataset &rows, const std::function<bool(int)> &keepColumn = {},
                       const std::function<bool(qsizetype)> &keepRow = {});

} // namespace girn::test
