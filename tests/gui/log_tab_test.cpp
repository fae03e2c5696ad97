/*
 * Tests the log tab, with its model, filter proxy, kind and file combos, sorting on title clicks,
 * tooltips and memo, and also the log report that prints a log to PDF. A fixture refills one
 * LogTab with SampleLog's four entries from three files before each test. The tests then drive the
 * tab through its combos, header signals or real mouse events, and read rows back through the
 * filter model. The report tests render PDFs and read them back with the pdftotext tool, skipping
 * when it is not on the path. Its -bbox output gives word positions for the layout checks, and the
 * last tests load a saved log from a data folder.
 */
#include "GuiTestSupport.h"
#include "data/DataPacket.h"
#include "engine/LogReport.h"
#include "engine/LogTab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

// Registers the application environment once for the whole binary; gtest owns the object, and the
// pointer exists only to make the call run at static initialisation.
[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// The brace list must follow LogEntry's member order. Every entry gets the same date and time,
// which the report test expects to see as the generation date and time.
LogEntry Entry(const char *status, const char *file, int line, const QString &label,
               const QString &problem = QStringLiteral("NÃO INFORMADO."),
               const QString &remedy = QStringLiteral("INFORMAR NO MÓDULO CONTAS.")) {
  return {QString::fromLatin1(status), QString::fromLatin1(file), label, line, problem, remedy,
          QDate(2016, 3, 15),          QTime(10, 20, 30)};
}

// Two errors and two warnings across EMP, ORGAO and IDE. Their line numbers are 3, 1, 2 and 5, so
// sorting by line gives an order unlike the insertion order.
QList<LogEntry> SampleLog() {
  return {Entry("ERRO", "EMP", 3, QStringLiteral("CPF DO GESTOR")),
          Entry("ADVERTENCIA", "EMP", 1, QStringLiteral("DATA DO EMPENHO")),
          Entry("ERRO", "ORGAO", 2, QStringLiteral("TIPO DO ORGÃO")),
          Entry("ADVERTENCIA", "IDE", 5, QStringLiteral("CNPJ"))};
}

// The rows the grid shows, as "file:line".
QStringList Shown(const LogTab &tab) {
  // Reads through the filter model, so hidden rows are left out and the order is the sorted one.
  QStringList rows;
  const QAbstractItemModel &m = tab.filterModel();
  for (int r = 0; r < m.rowCount(); ++r)
    rows.append(m.index(r, LogModel::Arquivo).data().toString() + u':' +
                m.index(r, LogModel::Registro).data().toString());
  return rows;
}

class LogTabTest : public ::testing::Test {
protected:
  void SetUp() override {
    tab.resetFileFilter();
    tab.clearEntries();
    QStringList files;
    for (const LogEntry &e : SampleLog()) {
      if (!files.contains(e.arquivo))
        files.append(e.arquivo);
      tab.addEntry(e, files);
    }
  }
  // gtest creates a new fixture per test, so every test starts with a fresh tab.
  LogTab tab;
};

} // namespace

TEST_F(LogTabTest, TheTwoFiltersCombine) {
  EXPECT_EQ(tab.comboXML()->count(), 4); // TODOS, EMP, ORGAO, IDE
  struct Case {
    QString kind;
    QString file;
    QStringList shown;
  };
  // Each case sets both combos and expects the rows left by their combined filter, in insertion
  // order because nothing has been sorted.
  const Case cases[] = {
      {QStringLiteral("Erros e Advertências"),
       QStringLiteral("TODOS"),
       {"EMP:3", "EMP:1", "ORGAO:2", "IDE:5"}},
      {QStringLiteral("Advertências"), QStringLiteral("TODOS"), {"EMP:1", "IDE:5"}},
      {QStringLiteral("Erros"), QStringLiteral("TODOS"), {"EMP:3", "ORGAO:2"}},
      {QStringLiteral("Erros e Advertências"), QStringLiteral("EMP"), {"EMP:3", "EMP:1"}},
      {QStringLiteral("Erros"), QStringLiteral("EMP"), {"EMP:3"}},
      {QString(), QStringLiteral("IDE"), {"IDE:5"}},
  };
  for (const Case &c : cases) {
    tab.comboFiltroErro()->setCurrentText(c.kind);
    tab.comboXML()->setCurrentText(c.file);
    EXPECT_EQ(Shown(tab), c.shown) << c.kind.toStdString() << " / " << c.file.toStdString();
  }
  // A new run lists its own files; the file filter is back to "TODOS".
  tab.resetFileFilter();
  EXPECT_EQ(tab.comboXML()->count(), 1);
  EXPECT_EQ(Shown(tab).size(), 4);
}

TEST_F(LogTabTest, TitleClicksSortAndCellsGoToTheMemo) {
  QTableView &grid = *tab.grid();
  grid.horizontalHeader()->sectionClicked(LogModel::Registro);
  EXPECT_EQ(Shown(tab), QStringList({"EMP:1", "ORGAO:2", "EMP:3", "IDE:5"}));
  grid.horizontalHeader()->sectionClicked(LogModel::Registro);
  EXPECT_EQ(Shown(tab), QStringList({"IDE:5", "EMP:3", "ORGAO:2", "EMP:1"}));
  grid.horizontalHeader()->sectionClicked(LogModel::Arquivo);
  EXPECT_EQ(Shown(tab), QStringList({"EMP:3", "EMP:1", "IDE:5", "ORGAO:2"}));
  // After a sort, the current row is back at the top.
  EXPECT_EQ(grid.currentIndex().row(), 0);

  // Row 3 of the view sorted by file is ORGAO:2, so clicking its Campo cell puts that entry's
  // label in the memo.
  const QModelIndex cell = tab.filterModel().index(3, LogModel::Campo);
  grid.setCurrentIndex(cell);
  grid.clicked(cell);
  EXPECT_EQ(tab.memo()->toPlainText(), QStringLiteral("TIPO DO ORGÃO"));
  EXPECT_EQ(tab.model().headerData(LogModel::Descricao, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Descrição do Erro / Advertência"));
}

namespace {

// A click of the mouse on a column title, as the user gives it.
void ClickTitle(QTableView &grid, int column) {
  // Aims at the middle of the section in viewport coordinates. The edges of a section act as
  // resize handles, so a click there would not sort.
  QHeaderView *header = grid.horizontalHeader();
  const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

TEST_F(LogTabTest, MouseClicksOnTitlesSortAscendingThenReverse) {
  // A wide window keeps every clicked title on screen, so the computed points land on the header.
  tab.resize(1600, 600);
  tab.show();
  ProcessEvents();
  QTableView &grid = *tab.grid();
  struct Case {
    int column;
    QStringList shown;
    Qt::SortOrder indicator;
  };
  // Repeated clicks on one title alternate direction. In the Arquivo descending case, the EMP ties
  // still keep insertion order, 3 before 1, rather than being reversed.
  const Case cases[] = {
      {LogModel::Registro, {"EMP:1", "ORGAO:2", "EMP:3", "IDE:5"}, Qt::AscendingOrder},
      {LogModel::Registro, {"IDE:5", "EMP:3", "ORGAO:2", "EMP:1"}, Qt::DescendingOrder},
      {LogModel::Registro, {"EMP:1", "ORGAO:2", "EMP:3", "IDE:5"}, Qt::AscendingOrder},
      {LogModel::Registro, {"IDE:5", "EMP:3", "ORGAO:2", "EMP:1"}, Qt::DescendingOrder},
      // Another title sorts ascending, whatever the previous direction.
      {LogModel::Arquivo, {"EMP:3", "EMP:1", "IDE:5", "ORGAO:2"}, Qt::AscendingOrder},
      {LogModel::Arquivo, {"ORGAO:2", "IDE:5", "EMP:3", "EMP:1"}, Qt::DescendingOrder},
  };
  for (const Case &c : cases) {
    ClickTitle(grid, c.column);
    EXPECT_EQ(Shown(tab), c.shown) << c.column;
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), c.column);
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), c.indicator) << c.column;
  }
}

TEST_F(LogTabTest, LongTextsAreShownWholeAndTheMemoOnlyShowsWhatTheGridShows) {
  // The label carries angle brackets and the remedy an ampersand, so the tooltip has to escape
  // them to keep them as text in rich text.
  const QString label = QStringLiteral("VALOR ") + QString(200, u'X') + QStringLiteral(" <FIM>");
  const QString remedy = QStringLiteral("ALTERAR ") + QString(300, u'Y') + QStringLiteral(" & PRONTO");
  QStringList files{QStringLiteral("EMP"), QStringLiteral("ORGAO"), QStringLiteral("IDE")};
  tab.addEntry(Entry("ERRO", "EMP", 9, label, QStringLiteral("NÃO INFORMADO."), remedy), files);
  const int longRow = tab.model().rowCount() - 1;

  // The tips of the long columns wrap, so they hold the whole text.
  for (const auto &[column, text] :
       {std::pair{LogModel::Campo, label}, std::pair{LogModel::Resolver, remedy}}) {
    // A rich-text tooltip wraps, so a long value is shown whole instead of as one line running off
    // the screen.
    const QString tip = tab.model().index(longRow, column).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(Qt::mightBeRichText(tip)) << column;
    EXPECT_TRUE(tip.contains(text.toHtmlEscaped())) << column;
  }

  // A double click on the divider after "Campo" widens it to its longest text.
  tab.resize(900, 600);
  tab.show();
  ProcessEvents();
  QTableView &grid = *tab.grid();
  QHeaderView *header = grid.horizontalHeader();
  const int before = header->sectionSize(LogModel::Campo);
  // One pixel inside the right edge of the Campo section falls on its resize handle, so the double
  // click resizes the section instead of sorting.
  const QPoint divider(header->sectionViewportPosition(LogModel::Campo) + before - 1, header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider);
  EXPECT_GT(header->sectionSize(LogModel::Campo), before);
  // The widened section must be at least as wide as the long label in the grid's font.
  EXPECT_GE(header->sectionSize(LogModel::Campo), QFontMetrics(grid.font()).horizontalAdvance(label));

  // The memo empties when the filter hides the entry it shows, and keeps
  // an entry the filter still shows.
  struct Case {
    int sourceRow;
    QString file;
    bool kept;
  };
  // Source rows are in insertion order. Row 2 is ORGAO:2, which the EMP filter hides, and row 0 is
  // EMP:3, which it keeps. longRow is an EMP entry, which the ORGAO filter hides.
  const Case cases[] = {{2, QStringLiteral("EMP"), false},
                        {0, QStringLiteral("EMP"), true},
                        {longRow, QStringLiteral("ORGAO"), false}};
  for (const Case &c : cases) {
    tab.comboXML()->setCurrentText(QStringLiteral("TODOS"));
    const QModelIndex cell = tab.filterModel().mapFromSource(tab.model().index(c.sourceRow, LogModel::Campo));
    grid.setCurrentIndex(cell);
    grid.clicked(cell);
    const QString shown = tab.memo()->toPlainText();
    // The memo must hold text before the filter changes, or the kept case would pass on two empty
    // strings.
    ASSERT_FALSE(shown.isEmpty());
    tab.comboXML()->setCurrentText(c.file);
    EXPECT_EQ(tab.memo()->toPlainText(), c.kept ? shown : QString()) << c.sourceRow;
  }

  // The next run's log starts at the left edge.
  tab.comboXML()->setCurrentText(QStringLiteral("TODOS"));
  ProcessEvents();
  // Scrolls to the far right first, so that refilling the tab has to bring the scroll position
  // back to 0.
  QScrollBar *scroll = grid.horizontalScrollBar();
  ASSERT_GT(scroll->maximum(), 0);
  scroll->setValue(scroll->maximum());
  tab.clearEntries();
  for (const LogEntry &e : SampleLog())
    tab.addEntry(e, files);
  tab.addEntry(Entry("ERRO", "EMP", 9, label, QStringLiteral("NÃO INFORMADO."), remedy), files);
  ProcessEvents();
  EXPECT_EQ(scroll->value(), 0);
}

TEST_F(LogTabTest, EveryTitleFitsItsColumn) {
  tab.resize(1200, 600);
  tab.show();
  ProcessEvents();
  QHeaderView *header = tab.grid()->horizontalHeader();
  // A section's size hint covers its title, so a section at least that wide shows the whole title.
  for (int c = 0; c < LogModel::ColumnCount; ++c)
    EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
        << tab.model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

namespace {

// Waits at most 30 seconds. If the tool fails or times out, this returns whatever output was read,
// possibly nothing.
QString PdfText(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString Squeezed(const QString &text) {
  // Collapses every whitespace run, including line breaks and the padding added by -layout, into
  // one space, so phrases wrapped across lines can still be matched as one string.
  return text.simplified();
}

} // namespace

TEST(LogReport, TheSavedLogPrintsAsTheA4Report) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup installs it";
  QList<LogEntry> entries = SampleLog();
  // Enough entries for a second page, and a long remedy that wraps.
  const QString longRemedy =
      QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - "
                     "ABA DADOS DA ENTIDADE, NO CAMPO TIPO DO ÓRGÃO, E GERAR NOVAMENTE.");
  for (int i = 0; i < 30; ++i)
    entries.append(
        Entry("ERRO", "PESSOA", 10 + i, QStringLiteral("CPF"), QStringLiteral("NÃO INFORMADO."), longRemedy));
  LogReportHeader header;
  header.clientName = QStringLiteral("MUNICIPIO DE EXEMPLO");
  header.address = QStringLiteral("RUA DIREITA, 10 - CENTRO");
  header.cnpj = QStringLiteral("18.000.000/0001-00");
  // The maker's name and this fixed print time come out as the "Data:" and "Hora:" texts, separate
  // from the entries' generation time.
  const LogReport report(entries, header, QStringLiteral("Fabricante"),
                         QDateTime(QDate(2016, 3, 16), QTime(8, 5, 9)));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
  report.exportPdf(pdf);
  const QString text = PdfText(pdf);
  const QString flat = Squeezed(text);
  for (const QString &expected :
       {QStringLiteral("MUNICIPIO DE EXEMPLO"), QStringLiteral("RUA DIREITA, 10 - CENTRO"),
        QStringLiteral("CNPJ: 18.000.000/0001-00"), QStringLiteral("Página: 1"), QStringLiteral("Página: 2"),
        QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"),
        QStringLiteral("DATA/HORA DA GERAÇÃO: 15/03/2016 10:20:30"), QStringLiteral("Arquivo: EMP"),
        QStringLiteral("Arquivo: ORGAO"), QStringLiteral("Arquivo: IDE"), QStringLiteral("Arquivo: PESSOA"),
        QStringLiteral("Linha: 3"), QStringLiteral("Campo: CPF DO GESTOR"),
        QStringLiteral("Problema: NÃO INFORMADO."),
        QStringLiteral("Como Resolver: INFORMAR NO MÓDULO CONTAS."), QStringLiteral("Fabricante"),
        QStringLiteral("Data: 16/03/2016"), QStringLiteral("Hora: 08:05:09"), QStringLiteral("Linha: 39")})
    EXPECT_TRUE(flat.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
  // One file group header per file, in the log's order.
  EXPECT_EQ(flat.count(QStringLiteral("Arquivo: PESSOA")), 1);
  // The file groups appear in the order the log lists them, EMP before ORGAO.
  EXPECT_LT(flat.indexOf(QStringLiteral("Arquivo: EMP")), flat.indexOf(QStringLiteral("Arquivo: ORGAO")));
  // The long remedy wraps but keeps every word.
  EXPECT_TRUE(flat.contains(QStringLiteral("E GERAR NOVAMENTE.")));
  // pdftotext ends every page with a form feed.
  QPdfWriter again(dir.filePath(QStringLiteral("again.pdf")));
  // Rendering again to a second writer gives the page count, and pdftotext's form feeds must match
  // it one for one.
  const int pages = report.render(again);
  EXPECT_GE(pages, 2);
  EXPECT_EQ(text.count(QChar(u'\f')), pages);
}

namespace {

// One word of extracted text and its box on the page.
struct WordBox {
  QString word;
  QRectF box;
};

// The words of a PDF's first page with their boxes, in points from the top
// left corner, and the page's width.
QList<WordBox> PdfWords(const QString &pdf, qreal *pageWidth) {
  // The -bbox output is HTML with one page element and one word element per word, limited here to
  // page 1. pageWidth is left unchanged when no page element matches.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression page(QString::fromLatin1(R"re(<page width="([\d.]+)")re"));
  if (const auto m = page.match(html); m.hasMatch())
    *pageWidth = m.captured(1).toDouble();
  static const QRegularExpression word(QString::fromLatin1(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  QList<WordBox> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    QTextDocument unescape;
    // Word text comes HTML-escaped, so an entity such as &amp; is turned back into its character
    // through a text document.
    unescape.setHtml(m.captured(5));
    words.append(
        {unescape.toPlainText(), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

} // namespace

// However long the client's address, the page header shows it whole, inside
// the page and above the "CNPJ:" line and the title.
TEST(LogReport, TheClientsAddressIsPrintedWhole) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup installs it";
  const QString street = QStringLiteral("AVENIDA GOVERNADOR BENEDICTO VALADARES, 1234 - SALA 5 - CENTRO - "
                                        "SANTA RITA DO SAPUCAI - CEP: 37540-000 - Fone: (35) 3471-1234");
  // Three addresses of growing length, so one fits on a line, one wraps once and one wraps more
  // than once.
  const struct {
    const char *name;
    QString address;
  } cases[] = {
      {"short", QStringLiteral("RUA DIREITA, 10 - CENTRO - Fone: (31) 3333-0000")},
      {"longer than the line", street + QStringLiteral(" / (35) 3471-5678 / (35) 99999-0000 FIM")},
      {"longer than two lines", street + QStringLiteral(" / (35) 3471-5678 / (35) 99999-0000 - PREFEITURA "
                                                        "MUNICIPAL - PRACA DOS TRES PODERES, S/N - EDIFICIO "
                                                        "SEDE - SEGUNDO ANDAR - GABINETE DO PREFEITO - "
                                                        "SETOR DE CONTABILIDADE - RAMAL 210 FIM")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    LogReportHeader header;
    header.clientName = QStringLiteral("MUNICIPIO DE EXEMPLO");
    header.address = c.address;
    header.cnpj = QStringLiteral("18.000.000/0001-00");
    const LogReport report(SampleLog(), header, QStringLiteral("Fabricante"),
                           QDateTime(QDate(2016, 3, 16), QTime(8, 5, 9)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    report.exportPdf(pdf);
    // After whitespace is squeezed, the whole address must still read as one string, however many
    // lines it wrapped over.
    EXPECT_TRUE(Squeezed(PdfText(pdf)).contains(c.address)) << PdfText(pdf).left(2000).toStdString();

    qreal pageWidth = 0;
    const QList<WordBox> words = PdfWords(pdf, &pageWidth);
    ASSERT_GT(pageWidth, 0);
    // Returns the box of the first word that matches exactly, or a null rectangle, which the
    // assertions below reject.
    auto find = [&words](const QString &w) {
      for (const WordBox &b : words)
        if (b.word == w)
          return b.box;
      return QRectF();
    };
    // The long addresses end in "FIM". The short one ends in its phone number, which serves as its
    // last word.
    const QRectF end =
        c.address.endsWith(u"FIM") ? find(QStringLiteral("FIM")) : find(QStringLiteral("3333-0000"));
    const QRectF cnpj = find(QStringLiteral("CNPJ:"));
    const QRectF title = find(QStringLiteral("ARQUIVO"));
    ASSERT_FALSE(end.isNull());
    ASSERT_FALSE(cnpj.isNull());
    ASSERT_FALSE(title.isNull());
    EXPECT_LE(end.right(), pageWidth);
    // Half a point of slack allows for rounding in the extracted coordinates when the address ends
    // right above the CNPJ line.
    EXPECT_LE(end.bottom(), cnpj.top() + 0.5);
    EXPECT_LE(cnpj.bottom(), title.top());
  }
}

// A fresh empty folder holds no saved log, so printing reports exactly one error with the
// "Atenção" title.
TEST(LogReport, AMissingSavedLogIsReported) {
  MessageRecorder recorder;
  QTemporaryDir data;
  DataModule dm;
  const FixedClock clock(QDate(2016, 3, 15));
  PrintSavedLog(dm, data.path(), clock, nullptr);
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_EQ(recorder.messages[0].text, QStringLiteral("Arquivo de Log não Econtrado!"));
  EXPECT_EQ(recorder.messages[0].title, QStringLiteral("Atenção"));
  EXPECT_EQ(recorder.messages[0].icon, MessageIcon::Error);
}

// Writes a one-entry log as LOG_ERROS.XML into the installation's data folder and loads it back
// without any message. The label given to LogProblem returns as tipoArquivo, and the header is
// built from the client row.
TEST(LogReport, TheSavedLogIsLoadedWithTheClientRow) {
  Installation inst;
  MessageRecorder recorder;
  ValidationLog log;
  log.beginFile(QStringLiteral("ORGAO"));
  log.LogProblem(QStringLiteral("CPF DO GESTOR"), QStringLiteral("NÃO INFORMADO."),
                 QStringLiteral("INFORMAR."), 2, QDateTime(QDate(2016, 3, 15), QTime(9, 0)));
  WriteDataPacketFile(inst.dataFolder() + QStringLiteral("LOG_ERROS.XML"), log.toDataset());
  const auto report = LoadSavedLogReport(inst.dm, inst.dataFolder(), inst.clock.now());
  ASSERT_TRUE(report.has_value());
  EXPECT_TRUE(recorder.messages.isEmpty());
  ASSERT_EQ(report->entries().size(), 1);
  EXPECT_EQ(report->entries()[0].tipoArquivo, QStringLiteral("CPF DO GESTOR"));
  EXPECT_EQ(inst.dm.CdsLogErros.rowCount(), 1);
  const LogReportHeader header = LogReportHeader::fromClient(inst.dm.CdsCliente);
  EXPECT_EQ(header.clientName, QStringLiteral("MUNICIPIO DE EXEMPLO"));
  EXPECT_EQ(header.cnpj, QStringLiteral("18.000.000/0001-00"));
}
