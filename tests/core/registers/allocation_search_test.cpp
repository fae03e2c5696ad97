/*
 * Runs the statement that AllocationSearchStatement builds from AllocationCriteria against a small
 * database and compares the rows it returns. It then checks the LOCAL column and the labels of
 * CreditKindText. Each search reads back "EMPRESA/FICHA" strings in the order the statement yields
 * them, so the expected lists also pin that order.
 */
#include "registers/AllocationSearch.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// There are four allocation lines. Ficha 1 of entities 1 and 2 are ordinary, with credits OR and
// ES, and only entity 1's line carries fund F'1 with its embedded quote. Fichas 2 and 3 of entity
// 1 are extra-budget: ficha 2 points at extra item 70 and ficha 3 at none.
struct Fixture {
  test::TestDb db{QStringLiteral(R"(
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '01', 'GABINETE');
    INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO) VALUES (1, 70, '211101', 'INSS');
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, CREDITO, DOTAC, BALCO, FUNDO, SATUA)
      VALUES (1, 1, 'N', '01', '02', '01', '020101', 'OR', 1000, '333903', 'F''1', 500);
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, CREDITO, DOTAC, BALCO)
      VALUES (1, 2, 'N', '01', '02', '01', '020102', 'ES', 0, '333903');
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, CODLO, BALCO) VALUES (2, 1, 'S', 70, '020103', '211101');
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO) VALUES (3, 1, 'S', '020104', '321101');
  )")};

  // Runs the built SQL with its bound parameters on the fixture's connection and lists each row as
  // entity/ficha.
  QStringList search(const AllocationCriteria &criteria) {
    const BoundStatement s = AllocationSearchStatement(criteria);
    Dataset d = db.connection().query(s.sql, s.params);
    QStringList lines;
    for (; !d.eof(); d.next())
      lines.append(d.text(u"EMPRESA") + u'/' + d.text(u"FICHA"));
    return lines;
  }
};

} // namespace

TEST(AllocationSearch, CriteriaAndKindsNarrowTheLines) {
  Fixture f;
  struct Case {
    AllocationCriteria criteria;
    QStringList lines;
  };
  AllocationCriteria byNumber;
  byNumber.ficha = QStringLiteral("1");
  // Copied from byNumber, so this case asks for ficha 1 and entity 2 together.
  AllocationCriteria byEntity = byNumber;
  byEntity.empresa = QStringLiteral("2");
  AllocationCriteria extras;
  extras.restosAPagar = true;
  extras.outrasExtras = true;
  AllocationCriteria ordinary;
  ordinary.orcamentaria = true;
  AllocationCriteria special;
  special.especial = true;
  AllocationCriteria quoted;
  quoted.fundo = QStringLiteral("F'1");
  AllocationCriteria injected;
  // A ficha text carrying SQL must make the query throw, not widen the result.
  injected.ficha = QStringLiteral("1 OR 1=1");
  AllocationCriteria optional;
  // Unlike the other fields this filter is a condition in SQL, and here it narrows the result to
  // entity 2.
  optional.filtroOpcional = QStringLiteral("DESDIS.EMPRESA = 2");
  const QList<Case> cases = {
      {{}, {QStringLiteral("1/1"), QStringLiteral("2/1"), QStringLiteral("1/2"), QStringLiteral("1/3")}},
      {byNumber, {QStringLiteral("1/1"), QStringLiteral("2/1")}},
      {byEntity, {QStringLiteral("2/1")}},
      {extras, {QStringLiteral("1/2"), QStringLiteral("1/3")}},
      {ordinary, {QStringLiteral("1/1")}},
      {special, {QStringLiteral("2/1")}},
      {quoted, {QStringLiteral("1/1")}},
      {optional, {QStringLiteral("2/1")}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(f.search(c.criteria), c.lines) << AllocationSearchStatement(c.criteria).sql.toStdString();
  EXPECT_ANY_THROW(f.search(injected));
}

TEST(AllocationSearch, TheLocalColumnNamesTheUnitOrTheExtraItem) {
  Fixture f;
  AllocationCriteria c;
  c.empresa = QStringLiteral("1");
  const BoundStatement s = AllocationSearchStatement(c);
  Dataset d = f.db.connection().query(s.sql, s.params);
  QStringList locals;
  for (; !d.eof(); d.next())
    locals.append(d.text(u"LOCAL"));
  // These are entity 1's three lines. Ficha 1 takes its unit's name, ficha 2 its extra item's
  // description, and ficha 3, which has no extra item, an empty value.
  EXPECT_EQ(locals, (QStringList{QStringLiteral("GABINETE"), QStringLiteral("INSS"), QString()}));
}

TEST(AllocationSearch, CreditKinds) {
  // The extra flag S outranks the credit code: ES gives the special label only on a line that is
  // not extra, and an empty credit counts as ordinary.
  EXPECT_EQ(CreditKindText(QStringLiteral("S"), QStringLiteral("ES")), QStringLiteral("EXTRA-ORÇAMENTARIA"));
  EXPECT_EQ(CreditKindText(QStringLiteral("N"), QStringLiteral("ES")), QStringLiteral("ESPECIAL"));
  EXPECT_EQ(CreditKindText(QStringLiteral("N"), QStringLiteral("EX")), QStringLiteral("EXTRA-ORDINÁRIA"));
  EXPECT_EQ(CreditKindText(QStringLiteral("N"), QStringLiteral("OR")), QStringLiteral("ORÇAMENTARIA"));
  EXPECT_EQ(CreditKindText(QStringLiteral("N"), QString()), QStringLiteral("ORÇAMENTARIA"));
}
