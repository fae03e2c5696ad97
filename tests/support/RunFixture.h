#pragma once

#include "engine/GenerationRun.h"
#include "files/Catalogue.h"
#include "support/TestDb.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <map>

namespace girn::test {

// Records what a run shows.
class RecordingObserver : public RunObserver {
public:
  void fileFinished(const FileRow &row) override { rows.append(row); }
  void notice(const QString &, MessageIcon, const QString &text) override { notices.append(text); }
  bool cancelRequested() override { return cancel; }
  void archiveFolder(const QString &folder) override { archiveFolderShown = folder; }

  QList<FileRow> rows;
  QStringList notices;
  QString archiveFolderShown;
  bool cancel = false;
};

// The installation most engine tests start from: the client row of a
// municipality, its prefecture (1), its chamber (2) and an entity without a
// type (3); today is 15/03/2016.
extern const char *const kStandardFixture;

// A database, a data module, a fixed clock and an output folder for runs.
class RunFixture {
public:
  explicit RunFixture(const QString &extraSql = {});
  // A database holding only what extraSql inserts.
  struct Bare {};
  RunFixture(Bare, const QString &sql);

  RunChoices choices(RemittanceType type, const QString &entity = QStringLiteral("1")) const;
  RunOutcome run(const RunChoices &c);
  std::unique_ptr<GenerationRun> makeRun(const QString &tableDefinitionFolder = {},
                                         const QString &correctionsCnpj = {});

  QString typeFolder(RemittanceType type) const;
  static QByteArray readFile(const QString &path);

  TestDb db;
  DataModule dm;
  FixedClock clock{QDateTime(QDate(2016, 3, 15), QTime(10, 20, 30))};
  RecordingObserver observer;
  QTemporaryDir output;
  QTemporaryDir data;
  // The catalogue runs use: the court's, unless a test hands in its own
  // files with useCatalogue.
  CatalogueFn catalogue;
  void useCatalogue(QList<CatalogueEntry> entries);
  RemittanceCatalogue testCatalogue;
  std::unique_ptr<GenerationRun> lastRun;
};

// An error "NÃO INFORMADO." that a file's generator must log.
struct ExpectedEntry {
  QString file;
  int line;
  QString label;
  QString remedy;
};

// After a run of `type`: every named file holds exactly its bytes, and the
// log holds exactly the expected errors, in order.
void ExpectFilesAndLog(const RunFixture &f, RemittanceType type, const std::map<QString, QByteArray> &files,
                       const QList<ExpectedEntry> &log);

// The names inside a ZIP archive, in order.
QStringList ZipEntries(const QString &path);

} // namespace girn::test
