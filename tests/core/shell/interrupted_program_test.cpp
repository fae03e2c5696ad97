// The program stopped from outside while it writes a remittance: killed
// (SIGKILL), asked to end (SIGTERM) or interrupted (Ctrl+C, SIGINT), at
// random moments. Whatever the moment, no file appears half-written under its
// final name, and the next run succeeds as if nothing had happened.

#include "shell/CommandLine.h"
#include "support/DemoInstallation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>

#include <signal.h>

using namespace girn;
using namespace girn::test;

namespace {

const QString kType = QStringLiteral("AM");
const QString kTypeFolder = QStringLiteral("ACOMP_MENS");

struct ProgramRun {
  bool died = false; // ended by a signal, not by returning
  int code = -1;
  QString out;
  QString err;
  qint64 elapsedMs = 0;

  // The file rows ("IDE.CSV\t1\t") the run printed, in order.
  QStringList fileRows() const {
    QStringList rows;
    for (const QString &line : out.split(u'\n'))
      if (line.count(u'\t') == 2 && line.section(u'\t', 0, 0).endsWith(QStringLiteral(".CSV")))
        rows.append(line);
    return rows;
  }
  QString describe() const {
    return (died ? QStringLiteral("died of a signal") : QStringLiteral("exit %1").arg(code)) +
           QStringLiteral("\n--- out:\n") + out + QStringLiteral("--- err:\n") + err;
  }
};

// Starts "girn-gerador gerar" and, when `stops` is not empty, sends each
// of them after its delay (counted from the start) unless the program has
// ended by then.
ProgramRun runProgram(const QStringList &args, const QList<std::pair<int, int>> &stops = {}) {
  QProcess process;
  process.setProgram(QStringLiteral(GIRN_PROGRAM));
  process.setArguments(QStringList{QStringLiteral("gerar")} + args);
  QElapsedTimer clock;
  clock.start();
  process.start();
  if (!process.waitForStarted(30000))
    return {true, -1, {}, QStringLiteral("not started: ") + process.errorString(), 0};
  for (const auto &[signal, delayMs] : stops) {
    const qint64 wait = delayMs - clock.elapsed();
    if (process.waitForFinished(static_cast<int>(qMax<qint64>(wait, 0))))
      break;
    ::kill(static_cast<pid_t>(process.processId()), signal);
  }
  process.waitForFinished(180000);
  ProgramRun run;
  run.elapsedMs = clock.elapsed();
  run.died = process.exitStatus() == QProcess::CrashExit;
  run.code = run.died ? -1 : process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// One installation, the run every interrupted one is compared with, and the
// checks of what an interruption may leave.
class InterruptedProgram : public ::testing::Test {
protected:
  void SetUp() override {
    m_reference = runProgram(m_inst.generateArgs(kType));
    ASSERT_FALSE(m_reference.died) << m_reference.describe().toStdString();
    ASSERT_LE(m_reference.code, kExitDataErrors) << m_reference.describe().toStdString();
    const QRegularExpressionMatch archive =
        QRegularExpression(QStringLiteral("^Remessa: (.*)$"), QRegularExpression::MultilineOption)
            .match(m_reference.out);
    ASSERT_TRUE(archive.hasMatch()) << m_reference.out.toStdString();
    m_archive = archive.captured(1);
    QString error;
    m_files = ZipContents(m_archive, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(m_files.size(), m_reference.fileRows().size());
    ASSERT_GE(m_files.size(), 40);
    // The plain files went into the archive.
    ASSERT_TRUE(FilesIn(folder(), QStringLiteral(".csv")).isEmpty());
  }

  QString folder() const { return m_inst.outputFolder() + u'/' + kTypeFolder; }

  // Every CSV and archive under its final name is whole: a CSV as the
  // reference run wrote it, an archive readable and holding whole files of
  // the reference run. Returns the archive's names, empty when there is none.
  QStringList expectOnlyWholeFiles() {
    QStringList packed;
    const QMap<QString, QByteArray> csv = FilesIn(folder(), QStringLiteral(".csv"));
    for (auto it = csv.begin(); it != csv.end(); ++it) {
      EXPECT_TRUE(m_files.contains(it.key())) << it.key().toStdString();
      EXPECT_TRUE(it.value() == m_files.value(it.key())) << it.key().toStdString() << " is not whole";
    }
    const QMap<QString, QByteArray> zips = FilesIn(folder(), QStringLiteral(".zip"));
    for (auto it = zips.begin(); it != zips.end(); ++it) {
      EXPECT_EQ(folder() + u'/' + it.key(), m_archive);
      QString error;
      const QMap<QString, QByteArray> entries = ZipContents(folder() + u'/' + it.key(), &error);
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      for (auto e = entries.begin(); e != entries.end(); ++e)
        EXPECT_TRUE(e.value() == m_files.value(e.key()))
            << e.key().toStdString() << " is not whole in the archive";
      packed = entries.keys();
    }
    return packed;
  }

  // A run asked to stop (SIGTERM, SIGINT) and left to end by itself.
  void expectStoppedAsCancelled(const ProgramRun &run) {
    const QStringList written = run.fileRows();
    const QStringList packed = expectOnlyWholeFiles();
    if (run.died) {
      // Asked before the handlers were in place (the program was still
      // starting): it ended at once, before writing anything.
      EXPECT_TRUE(FilesIn(folder(), QStringLiteral(".csv")).isEmpty());
      return;
    }
    if (run.code == m_reference.code && written.size() == m_files.size()) {
      // Asked after the last file had begun: nothing was left to skip.
      EXPECT_EQ(run.out, m_reference.out);
      EXPECT_EQ(packed, m_files.keys());
      return;
    }
    ASSERT_EQ(run.code, kExitCancelled) << run.describe().toStdString();
    EXPECT_TRUE(
        run.out.endsWith(QStringLiteral(
            "Geração cancelada: a remessa contém apenas os arquivos gerados até o cancelamento.\n")) ||
        run.err.endsWith(QStringLiteral("Geração cancelada antes do início; nada foi gerado.\n")))
        << run.describe().toStdString();
    // The files written are the catalogue's first ones, each finished as in
    // a whole run, and they are what the archive holds.
    EXPECT_EQ(written, m_reference.fileRows().mid(0, written.size()));
    if (!written.isEmpty()) {
      QStringList names;
      for (const QString &row : written)
        names.append(row.section(u'\t', 0, 0));
      names.sort();
      EXPECT_EQ(packed, names);
      EXPECT_TRUE(run.out.contains(QStringLiteral("GERAÇÃO CANCELADA PELO USUÁRIO")))
          << run.out.toStdString();
      EXPECT_TRUE(FilesIn(folder(), QStringLiteral(".csv")).isEmpty());
    }
  }

  // The next run, not interrupted, takes the folder over (its lock, the
  // files left in it) and gives the reference run's remittance.
  void expectNextRunWhole() {
    const ProgramRun next = runProgram(m_inst.generateArgs(kType));
    ASSERT_FALSE(next.died) << next.describe().toStdString();
    EXPECT_EQ(next.code, m_reference.code) << next.describe().toStdString();
    EXPECT_EQ(next.out, m_reference.out);
    QString error;
    EXPECT_TRUE(ZipContents(m_archive, &error) == m_files) << error.toStdString();
    EXPECT_TRUE(FilesIn(folder(), QStringLiteral(".csv")).isEmpty());
  }

  DemoInstallation m_inst;
  ProgramRun m_reference;
  QString m_archive;
  QMap<QString, QByteArray> m_files; // the reference remittance
};

// Waits until the run has finished its first files, so the request comes in
// the middle of the run.
void waitForFiles(const QString &folder, int count) {
  QElapsedTimer waited;
  waited.start();
  while (QDir(folder).entryList({QStringLiteral("*.CSV")}, QDir::Files).size() < count &&
         waited.elapsed() < 60000)
    QThread::msleep(2);
}

} // namespace

// SIGTERM and Ctrl+C in the middle of a run: the file being written is
// finished, no later one is started, and the files written are packed.
TEST_F(InterruptedProgram, AStopRequestCancelsAsTheWindowsButton) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    QProcess process;
    process.setProgram(QStringLiteral(GIRN_PROGRAM));
    process.setArguments(QStringList{QStringLiteral("gerar")} + m_inst.generateArgs(kType));
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    waitForFiles(folder(), 3);
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(180000));
    ProgramRun run;
    run.died = process.exitStatus() == QProcess::CrashExit;
    run.code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    ASSERT_FALSE(run.died) << run.describe().toStdString();
    EXPECT_EQ(run.code, kExitCancelled) << run.describe().toStdString();
    EXPECT_GE(run.fileRows().size(), 3);
    EXPECT_LT(run.fileRows().size(), m_files.size());
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cancelamento pedido"))) << run.err.toStdString();
    expectStoppedAsCancelled(run);
    expectNextRunWhole();
  }
}

// Kills and stop requests at random moments of the run; the seed is printed
// and GIRN_KILL_SEED replays a sequence.
TEST_F(InterruptedProgram, KilledAtRandomMomentsLeavesOnlyWholeFiles) {
  unsigned seed = std::random_device{}();
  if (const char *given = std::getenv("GIRN_KILL_SEED"))
    seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  std::cout << "GIRN_KILL_SEED=" << seed << " (reference run " << m_reference.elapsedMs << " ms)"
            << std::endl;
  std::mt19937 random(seed);
  // Up to a little past the reference run's length, so the ends of the run
  // (packing, removing the plain files) are hit as well as its start.
  std::uniform_int_distribution<int> moment(0, static_cast<int>(m_reference.elapsedMs * 11 / 10));

  enum Kind { Kill, Term, Interrupt, TermTwice };
  const char *const kindNames[] = {"SIGKILL", "SIGTERM", "SIGINT", "SIGTERM twice"};
  std::discrete_distribution<int> kinds({45, 25, 15, 15});
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds && !HasFatalFailure(); ++round) {
    const Kind kind = static_cast<Kind>(kinds(random));
    const int at = moment(random);
    SCOPED_TRACE(QStringLiteral("seed %1, round %2: %3 at %4 ms")
                     .arg(seed)
                     .arg(round)
                     .arg(QString::fromLatin1(kindNames[kind]))
                     .arg(at)
                     .toStdString());
    QList<std::pair<int, int>> stops;
    switch (kind) {
    case Kill:
      stops = {{SIGKILL, at}};
      break;
    case Term:
      stops = {{SIGTERM, at}};
      break;
    case Interrupt:
      stops = {{SIGINT, at}};
      break;
    case TermTwice:
      stops = {{SIGTERM, at}, {SIGTERM, at + 30}};
      break;
    }
    const ProgramRun run = runProgram(m_inst.generateArgs(kType), stops);
    std::cout << "round " << round << ": " << kindNames[kind] << " at " << at
              << " ms: " << (run.died ? std::string("died") : "exit " + std::to_string(run.code)) << ", "
              << run.fileRows().size() << " files reported" << std::endl;
    if (kind == Term || kind == Interrupt) {
      expectStoppedAsCancelled(run);
    } else {
      const QStringList packed = expectOnlyWholeFiles();
      // Only a run that cancelled itself packs part of the remittance.
      if (kind == Kill) {
        EXPECT_TRUE(packed.isEmpty() || packed == m_files.keys()) << packed.join(u' ').toStdString();
      }
      // A run that ended by itself before the kill is an ordinary one.
      if (!run.died) {
        EXPECT_TRUE(run.code == m_reference.code || run.code == kExitCancelled)
            << run.describe().toStdString();
      }
    }
    expectNextRunWhole();
  }
}
