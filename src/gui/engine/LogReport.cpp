/*
 * Turns a list of validation-log entries into A4 pages on any paged paint device. render first
 * lays every entry out as a flat list of Piece bands with measured heights. It then walks that
 * list and opens a new page whenever a band, plus the bands chained to it by keepWithNext, would
 * pass the body's bottom. PageWriter holds the device, painter and header data for one render
 * call; it paints the page header, the footer and each band, converting points to device pixels by
 * the device's vertical DPI. exportPdf sends the same render through a QPdfWriter into a
 * QSaveFile, and LoadSavedLogReport reads the saved log into the data module before
 * PreviewLogReport shows it.
 */
#include "engine/LogReport.h"

#include "data/FileCommit.h"

#include "data/DataPacket.h"
#include "data/Errors.h"
#include "engine/ValidationLog.h"
#include "shell/AppContext.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <QToolBar>

namespace girn::gui {

namespace {

// Built once from the ValidationLog constant, so the report reads the same file name the log is
// saved under.
const QString kLogFileName = QString::fromUtf16(ValidationLog::kFileName);

// Every text of the report uses Arial, with a sans-serif hint as fallback. Sizes are in points, so
// the text keeps its printed size whatever the device resolution.
QFont reportFont(qreal points, bool bold = false) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// The paragraphs of a text, whatever its line ends.
QStringList paragraphs(QString text) {
  // Windows "\r\n" becomes one "\n" first, so it yields a single break rather than an empty
  // paragraph; then any lone "\r" breaks too. Example: "a\r\nb\rc" gives "a", "b", "c".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return text.split(u'\n');
}

// Measures with the font on the given device, so the line count matches what the painter will draw
// there. A blank or whitespace-only paragraph keeps its place as an empty line. Trailing empty
// lines are dropped, but at least one line is always returned.
QStringList wrap(const QString &text, const QFont &font, qreal width, QPaintDevice *device) {
  QStringList lines;
  for (const QString &paragraph : paragraphs(text)) {
    if (paragraph.trimmed().isEmpty()) {
      lines.append(QString());
      continue;
    }
    QTextLayout layout(paragraph, font, device);
    QTextOption option;
    // A word wider than the column is cut mid-word instead of running past the right edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      // The layout leaves the space at a break on the line it ends; chopping it keeps only the
      // visible text in the piece.
      QString piece = paragraph.mid(line.textStart(), line.textLength());
      while (!piece.isEmpty() && piece.back().isSpace())
        piece.chop(1);
      lines.append(piece);
    }
    layout.endLayout();
  }
  // Example: "abc\n\n" wraps to "abc", "", "" and ends as just "abc"; an all-blank text ends as
  // one empty line.
  while (lines.size() > 1 && lines.back().isEmpty())
    lines.removeLast();
  if (lines.isEmpty())
    lines.append(QString());
  return lines;
}

// One band of the body, laid out before pages are cut.
struct Piece {
  // Group is a file's framed header, Head the "Linha:"/"Campo:" row, Text one wrapped line of a
  // problem or remedy, and Gap the dotted separator after each entry. height is used both to cut
  // pages and to advance y after drawing.
  enum Kind { Group, Head, Text, Gap } kind;
  // Index into the report's entries; the band that opens a page supplies the generation date and
  // time printed in that page's header.
  int entry;
  QString label;
  QString text;
  // Used only by Head bands, for the second labelled value.
  QString label2;
  QString text2;
  qreal height;
  // This band and the next must share a page; consecutive set flags chain, so a whole run of bands
  // moves together.
  bool keepWithNext;
};

// Borrows the device, painter, header, maker name and print time by reference for one render call,
// so it must not outlive the LogReport and painter that render created.
class PageWriter {
public:
  PageWriter(QPagedPaintDevice &device, QPainter &painter, const LogReportHeader &header,
             const QString &maker, const QDateTime &printedAt)
      : m_device(device), m_p(painter), m_header(header), m_maker(maker), m_printedAt(printedAt),
        m_dpi(device.logicalDpiY()), m_width(device.width()), m_height(device.height()) {}

  // Example: at 300 dpi, pt(72) is 300 pixels and bodyTop, pt(96), is 400 pixels.
  qreal pt(qreal points) const { return points * m_dpi / 72.0; }
  qreal width() const { return m_width; }
  // The body starts 5 pt below the header rule drawn at 91 pt.
  qreal bodyTop() const { return pt(96); }
  // The body ends 6 pt above the footer rule, which lies 24 pt above the page bottom.
  qreal bodyBottom() const { return m_height - pt(30); }

  // entry is the entry of the band that opens the page; when it is null (an empty report), the
  // date and time after the title stay blank.
  void pageHeader(int page, const LogEntry *entry) {
    qreal x = 0;
    // The logo is scaled into a 52 pt square, keeping its proportions; the texts move 60 pt to the
    // right only when there is a logo.
    if (!m_header.logo.isNull()) {
      const QSizeF box(pt(52), pt(52));
      const QSizeF size = QSizeF(m_header.logo.size()).scaled(box, Qt::KeepAspectRatio);
      m_p.drawImage(QRectF(QPointF(0, 0), size), m_header.logo);
      x = pt(60);
    }
    // Leaves 90 pt at the right for the page number on the top row.
    const qreal textWidth = m_width - x - pt(90);
    m_p.setFont(reportFont(11, true));
    m_p.drawText(QRectF(x, 0, textWidth, pt(16)), Qt::AlignLeft | Qt::AlignVCenter, m_header.clientName);
    // Street, district, city, postcode and phones make a long line: it runs
    // under the page number, takes a second line and, past that, a smaller
    // type, so that it is never cut.
    const qreal addressWidth = m_width - x;
    QFont addressFont = reportFont(8);
    QStringList addressLines = wrap(m_header.address, addressFont, addressWidth, &m_device);
    // Tries 7.5 pt, then steps down 0.5 pt at a time, while the address still takes more than two
    // lines. It stops at 4 pt even if it is still longer. Example: three lines at 8 and 7.5 pt,
    // two at 7 pt, so 7 pt is used.
    for (qreal points = 7.5; addressLines.size() > 2 && points >= 4; points -= 0.5) {
      addressFont = reportFont(points);
      addressLines = wrap(m_header.address, addressFont, addressWidth, &m_device);
    }
    m_p.setFont(addressFont);
    const qreal addressLine = QFontMetricsF(addressFont, &m_device).lineSpacing();
    qreal y = pt(17);
    // A single line gets a fixed 13 pt slot. Several lines step by the font's line spacing, plus 1
    // pt before the CNPJ line.
    if (addressLines.size() == 1) {
      m_p.drawText(QRectF(x, y, addressWidth, pt(12)), Qt::AlignLeft | Qt::AlignVCenter, addressLines[0]);
      y += pt(13);
    } else {
      for (const QString &line : addressLines) {
        m_p.drawText(QRectF(x, y, addressWidth, addressLine), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += addressLine;
      }
      y += pt(1);
    }
    m_p.setFont(reportFont(8));
    m_p.drawText(QRectF(x, y, textWidth, pt(12)), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("CNPJ: ") + m_header.cnpj);
    // The page number is drawn in the top-right 90 pt, on the row the client name leaves free.
    m_p.drawText(QRectF(m_width - pt(90), 0, pt(90), pt(14)), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("Página: ") + QString::number(page));

    m_p.setFont(reportFont(12, true));
    m_p.drawText(QRectF(0, pt(56), m_width, pt(18)), Qt::AlignHCenter | Qt::AlignVCenter,
                 QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
    m_p.setFont(reportFont(8));
    QString when;
    if (entry)
      when = FormatShortDate(entry->data) + u' ' + entry->hora.toString(QStringLiteral("HH:mm:ss"));
    m_p.drawText(QRectF(0, pt(75), m_width, pt(12)), Qt::AlignHCenter | Qt::AlignVCenter,
                 QStringLiteral("DATA/HORA DA GERAÇÃO: ") + when);
    // The rule sits just above bodyTop, so bands never cross it.
    m_p.setPen(QPen(Qt::black, pt(0.8)));
    m_p.drawLine(QPointF(0, pt(91)), QPointF(m_width, pt(91)));
  }

  // Drawn when the page opens, before any band; the body stops 6 pt above this rule.
  void pageFooter() {
    const qreal top = m_height - pt(24);
    m_p.setPen(QPen(Qt::black, pt(0.8)));
    m_p.drawLine(QPointF(0, top), QPointF(m_width, top));
    // The maker's mark: a small blue tile with its initial.
    const QRectF mark(0, top + pt(5), pt(15), pt(15));
    m_p.setPen(Qt::NoPen);
    m_p.setBrush(QColor(30, 80, 150));
    m_p.drawRoundedRect(mark, pt(3), pt(3));
    m_p.setBrush(Qt::NoBrush);
    m_p.setPen(Qt::white);
    m_p.setFont(reportFont(9, true));
    // Only the first character of the maker name goes in the tile; an empty name leaves the tile
    // blank.
    m_p.drawText(mark, Qt::AlignCenter, m_maker.left(1));
    m_p.setPen(Qt::black);
    m_p.setFont(reportFont(8, true));
    m_p.drawText(QRectF(pt(20), top + pt(5), m_width / 2, pt(15)), Qt::AlignLeft | Qt::AlignVCenter, m_maker);
    m_p.setFont(reportFont(8));
    // The right half shows the moment of printing (printedAt), not the generation time shown in
    // the header.
    m_p.drawText(QRectF(m_width / 2, top + pt(5), m_width / 2, pt(15)), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("Data: ") + FormatShortDate(m_printedAt.date()) +
                     QStringLiteral("     Hora: ") + m_printedAt.time().toString(QStringLiteral("HH:mm:ss")));
  }

  // Draws one band with its top at y; render advances y by the band's height afterwards.
  void piece(const Piece &piece, qreal y) {
    const QFont plain = reportFont(8);
    const QFont bold = reportFont(8, true);
    switch (piece.kind) {
    case Piece::Group: {
      // The frame starts 3 pt into the 22 pt Group band, leaving space above it and below it.
      const QRectF frame(0, y + pt(3), m_width, pt(16));
      m_p.setPen(QPen(Qt::black, pt(0.8)));
      m_p.setBrush(QColor(232, 232, 232));
      m_p.drawRect(frame);
      m_p.setBrush(Qt::NoBrush);
      m_p.setFont(reportFont(9, true));
      m_p.drawText(frame.adjusted(pt(5), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   piece.label + piece.text);
      break;
    }
    case Piece::Head: {
      // "Linha:" starts 6 pt in and gets the width up to 100 pt; "Campo:" takes the rest of the
      // row.
      const qreal x2 = pt(100);
      labelled(bold, plain, pt(6), y, piece.label, piece.text, x2 - pt(6));
      labelled(bold, plain, x2, y, piece.label2, piece.text2, m_width - x2);
      break;
    }
    case Piece::Text:
      m_p.setFont(bold);
      m_p.setPen(Qt::black);
      // Only the first line of a wrapped text carries its label; the following lines line up under
      // the text column.
      if (!piece.label.isEmpty())
        m_p.drawText(QRectF(pt(6), y, labelWidth(), piece.height), Qt::AlignLeft | Qt::AlignVCenter,
                     piece.label);
      m_p.setFont(plain);
      m_p.drawText(QRectF(pt(6) + labelWidth(), y, m_width - pt(6) - labelWidth(), piece.height),
                   Qt::AlignLeft | Qt::AlignVCenter, piece.text);
      break;
    case Piece::Gap:
      m_p.setPen(QPen(QColor(160, 160, 160), pt(0.5), Qt::DotLine));
      // The dotted line runs through the middle of the 6 pt gap.
      m_p.drawLine(QPointF(pt(6), y + piece.height / 2), QPointF(m_width, y + piece.height / 2));
      m_p.setPen(Qt::black);
      break;
    }
  }

  // Where "Problema: " and "Como Resolver:" texts start.
  qreal labelWidth() const {
    // Measured on the longer label, "Como Resolver: ", so the texts of both labels start at the
    // same column, 4 pt past it.
    return QFontMetricsF(reportFont(8, true), &m_device)
               .horizontalAdvance(QStringLiteral("Como Resolver: ")) +
           pt(4);
  }
  qreal lineHeight() const { return QFontMetricsF(reportFont(8), &m_device).lineSpacing(); }

private:
  // The value starts 3 pt after the label's measured advance, in a row 1.3 lines high, the same
  // height render gives the Head band.
  void labelled(const QFont &bold, const QFont &plain, qreal x, qreal y, const QString &label,
                const QString &value, qreal width) {
    m_p.setPen(Qt::black);
    m_p.setFont(bold);
    const qreal h = lineHeight() * 1.3;
    m_p.drawText(QRectF(x, y, width, h), Qt::AlignLeft | Qt::AlignVCenter, label);
    const qreal advance = QFontMetricsF(bold, &m_device).horizontalAdvance(label) + pt(3);
    m_p.setFont(plain);
    m_p.drawText(QRectF(x + advance, y, width - advance, h), Qt::AlignLeft | Qt::AlignVCenter, value);
  }

  QPagedPaintDevice &m_device;
  QPainter &m_p;
  const LogReportHeader &m_header;
  const QString &m_maker;
  const QDateTime &m_printedAt;
  qreal m_dpi;
  qreal m_width;
  qreal m_height;
};

} // namespace

// Returns an all-empty header when the dataset has no columns or no current row; a missing field
// gives empty text. Address parts that are empty are skipped and the rest are joined with " - ".
// LOGO bytes that do not decode leave a null image, which pageHeader skips.
LogReportHeader LogReportHeader::fromClient(const Dataset &cliente) {
  LogReportHeader h;
  if (cliente.columnCount() == 0 || cliente.eof())
    return h;
  auto field = [&cliente](const char16_t *name) {
    return cliente.hasField(name) ? cliente.text(name).trimmed() : QString();
  };
  h.clientName = field(u"CLNT1");
  QStringList address;
  for (const char16_t *name : {u"ENDERECO", u"BAIRRO", u"CIDADE"})
    if (!field(name).isEmpty())
      address.append(field(name));
  if (!field(u"CEP").isEmpty())
    address.append(QStringLiteral("CEP: ") + field(u"CEP"));
  if (!field(u"FONE").isEmpty())
    address.append(QStringLiteral("Fone: ") + field(u"FONE"));
  h.address = address.join(QStringLiteral(" - "));
  h.cnpj = field(u"CGC");
  if (cliente.hasField(u"LOGO") && !cliente.field(u"LOGO").isNull())
    h.logo = QImage::fromData(cliente.field(u"LOGO").asBytes());
  return h;
}

LogReport::LogReport(QList<LogEntry> entries, LogReportHeader header, QString makerName, QDateTime printedAt)
    : m_entries(std::move(entries)), m_header(std::move(header)), m_makerName(std::move(makerName)),
      m_printedAt(std::move(printedAt)) {}

// The page setup comes before the painter begins, so the size PageWriter reads is that of this
// layout. Throws FileError when the painter cannot begin. An empty list still gives one page, with
// its header and footer.
int LogReport::render(QPagedPaintDevice &device) const {
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageOrientation(QPageLayout::Portrait);
  device.setPageMargins(QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&device))
    throw FileError(QStringLiteral("Não foi possível iniciar a impressão do Log de Erros."));
  PageWriter w(device, painter, m_header, m_makerName, m_printedAt);

  // Bands, outermost group first: a framed header whenever the file changes;
  // the line and problem groups add no bands of their own.
  const qreal line = w.lineHeight();
  const QFont plain = reportFont(8);
  // Width of the wrapped text column: the page width less the 6 pt indent and the label column.
  const qreal textWidth = w.width() - w.pt(6) - w.labelWidth();
  QList<Piece> pieces;
  for (qsizetype i = 0; i < m_entries.size(); ++i) {
    const LogEntry &e = m_entries[i];
    const int entry = static_cast<int>(i);
    // A file header opens the first entry and each change of file from the previous entry. Entries
    // of one file that are not adjacent get a header for each run of them.
    if (i == 0 || e.arquivo != m_entries[i - 1].arquivo)
      pieces.append({Piece::Group, entry, QStringLiteral("Arquivo: "), e.arquivo, {}, {}, w.pt(22), true});
    pieces.append({Piece::Head, entry, QStringLiteral("Linha:"), QString::number(e.registro),
                   QStringLiteral("Campo:"), e.tipoArquivo, line * 1.3, true});
    const std::pair<QString, QString> texts[] = {{QStringLiteral("Problema: "), e.descricao},
                                                 {QStringLiteral("Como Resolver:"), e.resolver}};
    for (const auto &[label, text] : texts) {
      const QStringList lines = wrap(text, plain, textWidth, &device);
      for (qsizetype l = 0; l < lines.size(); ++l)
        pieces.append({Piece::Text, entry, l == 0 ? label : QString(), lines[l], {}, {}, line, l == 0});
    }
    // A Gap never keeps with the next band, so the end of an entry is where pages prefer to break.
    pieces.append({Piece::Gap, entry, {}, {}, {}, {}, w.pt(6), false});
  }

  int page = 0;
  qreal y = 0;
  // newPage only from the second page on, since the device has its first page open as soon as
  // painting begins. The header and footer are drawn first and y returns to the top of the body.
  auto startPage = [&](const LogEntry *entry) {
    if (page > 0)
      device.newPage();
    ++page;
    w.pageHeader(page, entry);
    w.pageFooter();
    y = w.bodyTop();
  };
  // With no entries, the loop below would open no page, so one is opened here.
  if (pieces.isEmpty())
    startPage(nullptr);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    // A band that must stay with the next one moves with it.
    qreal need = pieces[i].height;
    // need adds the heights along the keepWithNext chain. Example: Group 22 pt plus Head 1.3 lines
    // plus the first problem line all have to fit.
    for (qsizetype k = i; k + 1 < pieces.size() && pieces[k].keepWithNext; ++k)
      need += pieces[k + 1].height;
    // The y > bodyTop test stops a chain taller than the whole body from opening page after page;
    // it is drawn from the top of the current page. page == 0 opens the first page, dated by the
    // first band's entry.
    if (page == 0 || (y + need > w.bodyBottom() && y > w.bodyTop()))
      startPage(&m_entries[pieces[i].entry]);
    w.piece(pieces[i], y);
    y += pieces[i].height;
  }
  painter.end();
  return page;
}

// QSaveFile writes aside and replaces path only when committed, so an exception from render leaves
// any existing file at path as it was.
void LogReport::exportPdf(const QString &path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo: ") + path);
  {
    // The writer lives in its own scope, so its destructor finishes the PDF into the file before
    // CommitWhole is called.
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
    writer.setCreator(m_makerName);
    render(writer);
  }
  QString why;
  // When the commit fails, the reason CommitWhole gives is added to the FileError message.
  if (!CommitWhole(file, &why))
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo: ") + path + u'\n' +
                    WriteFailureReason(why));
}

// Shows the message and returns nothing when the log file is absent. Otherwise fills CdsLogErros
// from the file and copies every row into a LogEntry.
std::optional<LogReport> LoadSavedLogReport(DataModule &dm, const QString &dataFolder,
                                            const QDateTime &printedAt) {
  const QString path = QDir(dataFolder).filePath(kLogFileName);
  if (!QFileInfo::exists(path)) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Error,
                QStringLiteral("Arquivo de Log não Econtrado!"));
    return std::nullopt;
  }
  dm.CdsLogErros.assign(ReadDataPacketFile(path, QStringLiteral("CdsLogErros")));
  QList<LogEntry> entries;
  for (dm.CdsLogErros.first(); !dm.CdsLogErros.eof(); dm.CdsLogErros.next())
    entries.append(ValidationLog::EntryFromDataset(dm.CdsLogErros));
  // Rewinds the dataset after the copy, so it sits on its first row again.
  dm.CdsLogErros.first();
  // The client row was read when the main window was shown; without a
  // connection the log still prints, without the client's data.
  if (dm.CdsCliente.columnCount() == 0) {
    // If loading the client throws, the report is still built; fromClient then gives an empty
    // header while the dataset has no columns.
    try {
      dm.loadCliente();
    } catch (const std::exception &) {
    }
  }
  // fromClient reads the current row, so the client dataset goes to its first row.
  dm.CdsCliente.first();
  return LogReport(entries, LogReportHeader::fromClient(dm.CdsCliente), kMakerName, printedAt);
}

void PreviewLogReport(const LogReport &report, QWidget *parent) {
  // The dialog emits paintRequested each time it needs the pages, when it opens and after a page
  // setup change, and render repaints them then.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QStringLiteral("LOG_ERROS"));
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Log de Erros"));
  // report is captured by reference; it outlives every call because exec below is modal and
  // returns before this function does. Exceptions are shown instead of leaving the signal handler.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter *p) {
    try {
      report.render(*p);
    } catch (const std::exception &e) {
      ShowException(e);
    }
  });
  // The PDF action goes on the first toolbar found in the dialog; if there is none, the preview
  // has no export button.
  if (auto *toolbar = dialog.findChild<QToolBar *>()) {
    toolbar->addSeparator();
    QAction *pdf = toolbar->addAction(QStringLiteral("Exportar PDF"));
    pdf->setToolTip(QStringLiteral("Salvar o Log de Erros em PDF"));
    QObject::connect(pdf, &QAction::triggered, &dialog, [&report, &dialog] {
      const QString path =
          QFileDialog::getSaveFileName(&dialog, QStringLiteral("Exportar PDF"),
                                       QStringLiteral("LOG_ERROS.pdf"), QStringLiteral("PDF (*.pdf)"));
      // A cancelled save dialog gives an empty path, and nothing is written.
      if (path.isEmpty())
        return;
      try {
        report.exportPdf(path);
      } catch (const std::exception &e) {
        ShowException(e);
      }
    });
  }
  dialog.resize(900, 700);
  dialog.exec();
}

// The clock's current time becomes the print time shown in every page footer.
void PrintSavedLog(DataModule &dm, const QString &dataFolder, const Clock &clock, QWidget *parent) {
  if (auto report = LoadSavedLogReport(dm, dataFolder, clock.now()))
    PreviewLogReport(*report, parent);
}

} // namespace girn::gui
