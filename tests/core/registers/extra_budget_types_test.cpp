/*
 * Tests the extra-budget type register. It covers the ficha list with its type descriptions, the
 * entity position kept in TCEMSPARAM.INI, linking a ficha to a type code, and the proposals and
 * ordered checks for a code's subtype and breakdown. It also covers duplicate detection, the
 * description search and saving a new code. kFichas adds three fichas and three type codes to the
 * standard fixture, and most results are read back through column().
 */
#include "registers/ExtraBudgetTypes.h"
#include "support/RunFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Entity 1 has ficha 10 linked to code 1, and ficha 11 (RESTOS A PAGAR) with no code. Entity 2's
// ficha 10 points at code 99, which no TIPO_EXTRA row holds. The codes give type 1 subtypes 1 and
// 2, with breakdowns 1 and 3, and type 4 subtype 3 with breakdown 1 but no breakdown description.
const char *const kFichas = R"(
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO, COD_TIPOEXTRA) VALUES (1, 10, '211101', 'INSS RETIDO', 1);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO) VALUES (1, 11, '321101', 'RESTOS A PAGAR');
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO, COD_TIPOEXTRA) VALUES (2, 10, '211102', 'IRRF', 99);
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA)
    VALUES (1, 1, 1, 1, 'INSS', 'SERVIDORES');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA)
    VALUES (2, 1, 2, 3, 'RPPS', 'D''ÁGUA');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) VALUES (3, 4, 3, 1, 'FMS');
)";

struct Fixture {
  // Without rows only the standard fixture is loaded, so codes can be counted from an empty table.
  explicit Fixture(bool withRows = true)
      : db(QString::fromUtf8(test::kStandardFixture) + (withRows ? QString::fromUtf8(kFichas) : QString())) {}
  test::TestDb db;
  db::Connection &c() { return db.connection(); }
};

// Takes the dataset by copy and rewinds it with first(), so one dataset can be listed more than
// once, as with entity 1's fichas below.
QStringList column(Dataset d, const QString &name) {
  QStringList values;
  for (d.first(); !d.eof(); d.next())
    values.append(d.text(name));
  return values;
}

} // namespace

TEST(ExtraBudgetTypes, TheFichaListLeavesOutPriorYearPayablesAndFiltersByEntity) {
  Fixture f;
  const QStringList entities = ExtraEntityItems(f.c());
  ASSERT_EQ(entities.size(), 3);
  EXPECT_EQ(entities[1], QStringLiteral("0002 - CÂMARA MUNICIPAL"));
  // With no entity chosen, both entities' fichas come back, entity 2 first, and ficha 11 is left
  // out.
  EXPECT_EQ(column(ExtraFichaList(f.c(), QString()), QStringLiteral("EMPRESA")),
            (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
  const Dataset first = ExtraFichaList(f.c(), entities[0]);
  EXPECT_EQ(column(first, QStringLiteral("EXTRA")), QStringList{QStringLiteral("10")});
  // The type description joins the subtype and breakdown descriptions with a dash.
  EXPECT_EQ(column(first, QStringLiteral("DESCRICAO_TIPO")),
            QStringList{QStringLiteral("INSS - SERVIDORES")});
  // A ficha whose code was deleted shows empty type columns.
  EXPECT_EQ(column(ExtraFichaList(f.c(), entities[1]), QStringLiteral("CODTIPO")), QStringList{QString()});
  EXPECT_EQ(FichaDescriptionLine(QStringLiteral("  ")), QStringLiteral("Descr. Ficha Extra: ..."));
}

TEST(ExtraBudgetTypes, TheEntityPositionComesFromTheSettingsFile) {
  QTemporaryDir dir;
  // With no settings file the position is 0. Once the file exists, the COMBOTIPOENT value under
  // [TCEMS] is read, here 2.
  EXPECT_EQ(RememberedEntityPosition(dir.path()), 0);
  QFile ini(dir.filePath(QStringLiteral("TCEMSPARAM.INI")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[TCEMS]\r\nCOMBOTIPOENT=2\r\n");
  ini.close();
  EXPECT_EQ(RememberedEntityPosition(dir.path()), 2);
}

TEST(ExtraBudgetTypes, LinkingSetsTheCodeOfThatEntitysFichaOnly) {
  Fixture f;
  // Only entity 1's ficha 10 takes code 3, while entity 2's ficha with the same number keeps 99.
  // So the update is keyed by entity and ficha together.
  EXPECT_EQ(LinkFichaToType(f.c(), Value::integer(1), Value::integer(10), Value::integer(3)), std::nullopt);
  EXPECT_EQ(
      column(f.c().query(QStringLiteral("SELECT COD_TIPOEXTRA FROM EXTRA WHERE EXTRA = 10 ORDER BY EMPRESA")),
             QStringLiteral("COD_TIPOEXTRA")),
      (QStringList{QStringLiteral("3"), QStringLiteral("99")}));
  // A text code is refused and reported with the generic save error, whose two lines are split by
  // a lone CR.
  EXPECT_EQ(LinkFichaToType(f.c(), Value::integer(1), Value::integer(10), Value::text(QStringLiteral("x"))),
            QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"));
  EXPECT_EQ(LinkSuccessMessage(QStringLiteral("10")),
            QStringLiteral("Gravação na Ficha Extra \"10\" efetuada com Sucesso!"));
}

TEST(ExtraBudgetTypes, CodesStartAtZero) {
  Fixture empty(false);
  // Codes start at 0 on an empty table and then follow the highest one: 1 after code 0, and 4 when
  // codes 1 to 3 exist, as the last test relies on.
  EXPECT_EQ(NextTipoExtraCode(empty.c()), 0);
  empty.db.run(QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO) VALUES (0, 2, 1)"));
  EXPECT_EQ(NextTipoExtraCode(empty.c()), 1);
}

TEST(ExtraBudgetTypes, ProposalsFollowTheCourtsSubtypes) {
  Fixture f;
  const QStringList &types = ExtraTypeItems();
  // For the first type, whose codes already use subtypes 1 and 2, the proposal is 3. The second
  // type and an empty type get no proposal.
  EXPECT_EQ(ProposeSubtype(f.c(), types[0]), 3);
  EXPECT_EQ(ProposeSubtype(f.c(), types[1]), std::nullopt);
  EXPECT_EQ(ProposeSubtype(f.c(), QString()), std::nullopt);

  struct Case {
    int type;
    QString subtype;
    std::optional<QString> description;
    std::optional<qint64> breakdown;
  };
  // Subtypes compare as numbers, so 001 finds INSS. A breakdown proposal is one past the highest
  // used for that type and subtype: 1,1 has 1 and gets 2, 1,2 has 3 and gets 4, and 4,3 has 1 and
  // gets 2. An unused pair gets 0, and the nullopt cases get none.
  const QList<Case> cases = {
      {0, QStringLiteral("2"), QStringLiteral("RPPS"), 4},
      {0, QStringLiteral("001"), QStringLiteral("INSS"), 2},
      {0, QStringLiteral("4"), QStringLiteral("ISSQN"), std::nullopt},
      {0, QStringLiteral("5"), std::nullopt, 0},
      {1, QStringLiteral("1"), std::nullopt, 0},
      {3, QStringLiteral("1"), QStringLiteral("Câmara Municipal"), std::nullopt},
      {3, QStringLiteral("2"), QStringLiteral("FUNDEB"), 0},
      {3, QStringLiteral("3"), QStringLiteral("FMS"), 2},
      {3, QString(), std::nullopt, std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(DefaultSubtypeDescription(types[c.type], c.subtype), c.description)
        << c.type << c.subtype.toStdString();
    EXPECT_EQ(ProposeBreakdown(f.c(), types[c.type], c.subtype), c.breakdown)
        << c.type << c.subtype.toStdString();
  }
}

TEST(ExtraBudgetTypes, ConfirmRulesInTheirOrder) {
  const QStringList &types = ExtraTypeItems();
  struct Case {
    QString type, subtype, breakdown;
    std::optional<QString> message;
  };
  const QString zero4 =
      QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo "
                     "for 4 e o SubTipo for ");
  // The cases follow the rules in order: missing type, blank subtype, then zero subtype. Zero
  // subtype comes before a missing breakdown, since 0 with no breakdown still gives the zero
  // message. Next come a missing breakdown, a zero breakdown for type 1 subtypes 1 to 4 and type 4
  // subtypes 1 and 3, type 4 subtype 3 taking only 001 or 002, and a nonzero breakdown for the
  // second type. Type 1 subtype 5 accepts zero.
  const QList<Case> cases = {
      {QString(), QStringLiteral("1"), QStringLiteral("1"),
       QStringLiteral("Selecione o Tipo de Lançamento!!!")},
      {types[1], QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("Informe o Código do SubTipo!!!")},
      {types[1], QStringLiteral("000"), QStringLiteral("0"),
       QStringLiteral("O Códido do SubTipo do Lançamento Extra não pode ser ZERO.")},
      {types[1], QStringLiteral("0"), QString(),
       QStringLiteral("O Códido do SubTipo do Lançamento Extra não pode ser ZERO.")},
      {types[1], QStringLiteral("1"), QString(),
       QStringLiteral("Informe o Código do Desdobramento do SubTipo!!!")},
      {types[0], QStringLiteral("3"), QStringLiteral("000"),
       QStringLiteral(
           "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo "
           "for 001,002,003 ou 004")},
      {types[0], QStringLiteral("3"), QStringLiteral("7"), std::nullopt},
      {types[3], QStringLiteral("1"), QStringLiteral("0"), zero4 + QStringLiteral("001")},
      {types[3], QStringLiteral("1"), QStringLiteral("9"), std::nullopt},
      {types[3], QStringLiteral("3"), QStringLiteral("0"), zero4 + QStringLiteral("003")},
      {types[3], QStringLiteral("3"), QStringLiteral("3"),
       QStringLiteral(
           "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo "
           "for 4 e o SubTipo for 003")},
      {types[3], QStringLiteral("3"), QStringLiteral("002"), std::nullopt},
      {types[1], QStringLiteral("1"), QStringLiteral("5"),
       QStringLiteral("O Desdobramento de Subtipo do Lançamento precisa ser Zero.")},
      {types[0], QStringLiteral("5"), QStringLiteral("0"), std::nullopt},
  };
  for (const Case &c : cases) {
    const auto problem = CheckTipoExtra(c.type, c.subtype, c.breakdown);
    EXPECT_EQ(problem ? std::optional<QString>(problem->message) : std::nullopt, c.message)
        << c.type.toStdString() << "/" << c.subtype.toStdString() << "/" << c.breakdown.toStdString();
  }
  // Besides its message, a problem records how it is shown and which field it concerns; a zero
  // subtype points at CODSUBTIPO.
  EXPECT_EQ(CheckTipoExtra(QString(), {}, {})->shown, TipoExtraProblem::Shown::InformationBox);
  EXPECT_EQ(CheckTipoExtra(types[1], QStringLiteral("0"), {})->field, QStringLiteral("CODSUBTIPO"));
}

TEST(ExtraBudgetTypes, AnInsertedTripleThatExistsNamesTheNextBreakdown) {
  Fixture f;
  // Type 1 subtype 1 already holds breakdown 1, so 001 is taken and the message suggests 2;
  // breakdown 2 itself is free.
  EXPECT_EQ(DuplicateTipoExtra(f.c(), ExtraTypeItems()[0], QStringLiteral("1"), QStringLiteral("001")),
            QStringLiteral(
                "Este código de Desdobramento já foi utilizado!\rCódigo indicado para utilização: \"2\""));
  EXPECT_EQ(DuplicateTipoExtra(f.c(), ExtraTypeItems()[0], QStringLiteral("1"), QStringLiteral("2")),
            std::nullopt);
}

TEST(ExtraBudgetTypes, TheSearchMatchesEitherDescriptionAsTyped) {
  Fixture f;
  EXPECT_EQ(column(SearchTipoExtra(f.c(), {}, true), QStringLiteral("CODTIPO")).size(), 3);
  // Blank text matches every code, and a code without a breakdown description shows its subtype
  // description alone.
  EXPECT_EQ(column(SearchTipoExtra(f.c(), QStringLiteral("  ")), QStringLiteral("DESCRICAO")),
            (QStringList{QStringLiteral("INSS - SERVIDORES"), QStringLiteral("RPPS - D'ÁGUA"),
                         QStringLiteral("FMS")}));
  EXPECT_EQ(column(SearchTipoExtra(f.c(), QStringLiteral("D'Á")), QStringLiteral("CODIGO")),
            QStringList{QStringLiteral("2")});
  EXPECT_EQ(column(SearchTipoExtra(f.c(), QStringLiteral("SERV")), QStringLiteral("CODIGO")),
            QStringList{QStringLiteral("1")});
  // The match is case sensitive: lower-case serv finds nothing, while SERV finds code 1 through
  // its breakdown description and D'Á finds code 2.
  EXPECT_TRUE(SearchTipoExtra(f.c(), QStringLiteral("serv")).isEmpty());
}

TEST(ExtraBudgetTypes, ACodeIsSavedWithItsType) {
  Fixture f;
  RegisterTable codes = MakeTipoExtraTable();
  LoadTipoExtra(f.c(), codes);
  const int row = codes.appendRow();
  // The fixture holds codes 1 to 3, so the new row gets 4. The fifth type item maps to type code
  // 5, which the read-back confirms after WriteBack inserts the row.
  codes.setValue(row, u"CODIGO", Value::integer(NextTipoExtraCode(f.c())));
  codes.setValue(row, u"CODTIPO", Value::integer(*TypeOfItem(ExtraTypeItems()[4])));
  codes.setValue(row, u"CODSUBTIPO", Value::integer(1));
  codes.setValue(row, u"CODDESDSUBTIPO", Value::integer(0));
  EXPECT_EQ(WriteBack(f.c(), {&codes}), std::nullopt);
  EXPECT_EQ(f.c().query(QStringLiteral("SELECT CODTIPO FROM TIPO_EXTRA WHERE CODIGO = 4")).text(u"CODTIPO"),
            QStringLiteral("5"));
}
