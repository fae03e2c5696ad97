// The stages of the procurements homologated in the month: RESPLIC,
// HABLIC, JULGLIC, HOMOLIC and PARELIC, byte for byte, with their log
// entries.
#include "files/monthly/procurement/ProcurementCommon.h"
#include "files/monthly/procurement/ProcurementStages.h"
#include "support/DatasetText.h"
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Suppliers: 11 a company without trade name and one partner, 12 a person,
// 13 a company with both kinds of partner; 21 and 22 partners; 31 to 33 the
// persons responsible for the phases.
const QString kPersons = QStringLiteral(R"(
  INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CODTIP, INSMF, INEST, UF) VALUES (11, 'POSTO BOM', NULL, '01', '07.391.528/0001-88', '001.234', 'MG');
  INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CODTIP, INSMF, INEST, UF) VALUES (12, 'JOAO', NULL, '02', '123.456.789-09', NULL, 'MG');
  INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, CODTIP, INSMF, INEST, UF) VALUES (13, 'PAPELARIA', 'COMÉRCIO DE PAPEL', '01', '19.528.367/0001-00', '778', 'SP');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (21, 'SOCIO A', '02', '987.654.321-00');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (22, 'SOCIO B', '02', '111.444.777-35');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (31, 'RESP A', '02', '222.333.444-05');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (32, 'RESP B', '02', '333.444.555-06');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (33, 'RESP C', '02', '444.555.666-07');
  INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, DT_JUNTACOMER, NUMREGISTRO) VALUES (11, 21, '1', '2004-08-12', '312058');
  INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, DT_JUNTACOMER, NUMREGISTRO) VALUES (13, 21, '1', '2006-02-03', '316009');
  INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, DT_JUNTACOMER, NUMREGISTRO) VALUES (13, 22, '3', '2006-02-03', '316009');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, 'CND (INSS)', 'B-2', '2016-02-01', '2016-07-30');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, 'CND (INSS)', 'A-1', '2016-01-01', '2016-06-30');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, '(FGTS)', 'F1', '2016-02-01', '2016-03-31');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, 'REGISTRO (CVM)', 'CVM-1', '2010-06-01', NULL);
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (13, 'TRABALHISTA (CNDT)', 'C9', '2016-03-01', '2016-08-28');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (13, 'ALVARÁ', 'X', '2016-03-01', '2016-08-28');
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 0, 31);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 1, 31);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 2, 32);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-03-01', '2016-03-15', 3, 33);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (2, '2016-01-01', '2016-12-31', 4, 33);
)");

// Procurements of entity 1 homologated in March:
// 1, a pregão: item 1 won by company 11 at 3,795, item 2 by person 12 at
//    zero; company 13 took part without winning; commission 1; two
//    opinions, one of them by a person without CPF;
// 2, an invitation by lot with the same process number: item 1 won by 13;
//    no judgement date; price registration; commission 2, whose term has
//    no start;
// 3, a works tender whose only item has a zero price, without commission.
const QString kProcurements = QStringLiteral(R"(
  INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, PODER, UNIDADE) VALUES (7, 1, '02', '05');
  INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('L', 'LITRO');
  INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('UN', 'UNIDADE');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.0001', 'GASOLINA', 'L');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.0001', 'PAPEL', 'UN');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('003.0001', 'BLOCO', 'UN');

  INSERT INTO COMISSAO (CODCOMISS, TIPO, PORTARIA, DATA, DT_INI_PI, DT_FIM_PI) VALUES (1, 'E', '004/2016', '2016-01-04', '2016-01-04', '2016-12-31');
  INSERT INTO COMISSAO (CODCOMISS, TIPO, PORTARIA, DATA, DT_INI_PI, DT_FIM_PI) VALUES (2, 'P', '005/2016', '2016-01-05', NULL, '2016-12-31');
  INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, CARGO, CARGOTP) VALUES (1, '963.518.204-05', 'FERNANDA', 'Pregoeiro', 'Servidor Efetivo');
  INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, CARGO, CARGOTP) VALUES (1, '074.826.153-26', 'MARCOS', 'Membro', 'Cargo Comissão');
  INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, CARGO, CARGOTP) VALUES (2, '186.203.479-69', 'JULIANA', 'Presidente', 'Outro');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, REGISTROPRECO, DTENV, DTREAL, DTADJ, DTHOM)
    VALUES (1, '000010/16', 1, '3', 'PREGÃO PRESENCIAL', 'N', '2016-03-05', '2016-03-08', '2016-03-09', '2016-03-10');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (1, '000010/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, CODCCUSTO) VALUES (1, 1, '001.0001', 100, 7);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, CODCCUSTO) VALUES (1, 2, '003.0001', 5, 7);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 11, 1, 1);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 12, 2, 2);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM, QUAN1, VAUN1) VALUES (1, 1, '001.0001', 11, 1, 1, '1', 100, 3.795);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM, QUAN1, VAUN1) VALUES (1, 2, '003.0001', 12, 2, 1, '1', 5, 0);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (1, 1, 11, 1, '1');
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (1, 1, 12, 2, '1');
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 11);
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 12);
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 13);
  INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (1, 1);
  INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECER, PARECERRESP, PARECERRESPDOC, PARECERRESPTPDOC) VALUES (1, '2016-03-09', 'J', 'PAULO', '639.120.485-33', 'C');
  INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECER, PARECERRESP, PARECERRESPDOC, PARECERRESPTPDOC) VALUES (1, '2016-03-09', 'T', 'EMPRESA', '00000000000191', 'J');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, REGISTROPRECO, DTENV, DTREAL, DTADJ, DTHOM)
    VALUES (2, '000010/16', 1, '3', 'MAT / SERV - CONVITE', 'S', '2016-03-12', NULL, '2016-03-19', '2016-03-20');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (2, '000010/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, CODCCUSTO) VALUES (2, 1, '002.0001', 'LOTE0002', 3, 7);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) VALUES (2, 1, 13, 1, 1, 'LOTE0002');
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM, QUAN1, VAUN1) VALUES (2, 1, '002.0001', 13, 1, 1, '1', 3, 10.5);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (2, 1, 13, 1, '1');
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (2, 13);
  INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (2, 2);
  INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECER, PARECERRESP, PARECERRESPDOC, PARECERRESPTPDOC) VALUES (2, '2016-03-18', 'E', 'ANA', '74296308556', 'C');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, REGISTROPRECO, DTREAL, DTADJ, DTHOM)
    VALUES (3, '000011/16', 1, '3', 'OBRA TOMADA', 'N', '2016-03-20', '2016-03-24', '2016-03-25');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (3, '000011/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, CODCCUSTO) VALUES (3, 1, '003.0001', 2, 7);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (3, 1, 12, 1, 1);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM, QUAN1, VAUN1) VALUES (3, 1, '003.0001', 12, 1, 1, '1', 2, 0);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (3, 1, 12, 1, '1');
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (3, 12);
)");

// Text that ends the JULGLIC log entry for a missing judgement date; it follows the last separator
// there, so the expected entry holds it as its final field.
const QString kCadLic = QStringLiteral("Informar em: Compras > Cad.Licitação");

// Reads the month file of one stage from its bare name; the ".CSV" suffix is added here, so the
// expectations below name only the stage.
QByteArray stage(RunFixture &f, const char *file) {
  return MonthlyFile(f, QString::fromLatin1(file) + QStringLiteral(".CSV"));
}

} // namespace

// With persons but no procurement, none of the five files has a row, yet each must still be
// written, holding just the record "99;" ended by CR LF.
TEST(ProcurementStages, EmptyMonthWritesTheNoDataRecord) {
  RunFixture f(kPersons);
  // One list drives both the run and the checks, so every file generated is also read back and
  // compared.
  const QStringList files = {QStringLiteral("RESPLIC"), QStringLiteral("HABLIC"), QStringLiteral("JULGLIC"),
                             QStringLiteral("HOMOLIC"), QStringLiteral("PARELIC")};
  // Stops the test on an invalid run, so no file is compared when generation itself failed.
  ASSERT_FALSE(RunMonthlyFiles(f, files).invalid);
  // The stage name goes into the failure message, so a mismatch tells which of the five files
  // differs.
  for (const QString &name : files)
    EXPECT_EQ(MonthlyFile(f, name + QStringLiteral(".CSV")), QByteArray("99;\r\n")) << name.toStdString();
}

// Persons of phases 1 and up whose period holds the homologation date,
// then the commission's members, matched by procurement number although
// procurements 1 and 2 share their process number; a member without the
// start of the term is logged; procurement 3 has no commission.
TEST(ProcurementStages, ResplicWritesPhaseResponsiblesAndMembers) {
  RunFixture f(kPersons + kProcurements);
  // Only RESPLIC is generated, so the log checked below can hold only its entries.
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("RESPLIC")}).invalid);
  // The process "000010/16" gives year 2016 and number 000010, cost centre 7 (power 02, unit 05)
  // gives 02005, and CPFs lose dots and dash. Person 33 holds phase 3 only from 1 to 15 March, so
  // it is listed for procurement 1, homologated on the 10th, but not for 2 or 3. Commission type
  // 'E' is 1 and 'P' 2; "Membro" is attribution 2, "Pregoeiro" 6; "Cargo Comissão" is nature 3,
  // "Servidor Efetivo" 1, "Outro" 6. Act "004/2016" is cut to seven characters, dates are ddMMyyyy
  // and the missing start is a blank.
  EXPECT_EQ(stage(f, "RESPLIC"),
            W("10;01;02005;2016;000010;1;22233344405;\r\n") +
                W("10;01;02005;2016;000010;2;33344455506;\r\n") +
                W("10;01;02005;2016;000010;3;44455566607;\r\n") +
                W("20;01;02005;2016;000010;1;1;004/201;04012016;04012016;31122016;07482615326;2;Membro") +
                B(44) + W(";3;\r\n") +
                W("20;01;02005;2016;000010;1;1;004/201;04012016;04012016;31122016;96351820405;6;Pregoeiro") +
                B(41) + W(";1;\r\n") + W("10;01;02005;2016;000010;1;22233344405;\r\n") +
                W("10;01;02005;2016;000010;2;33344455506;\r\n") +
                W("20;01;02005;2016;000010;2;1;005/201;05012016; ;31122016;18620347969;3;Presidente") +
                B(40) + W(";6;\r\n") + W("10;01;02005;2016;000011;1;22233344405;\r\n") +
                W("10;01;02005;2016;000011;2;33344455506;\r\n"));
  // Only commission 2 lacks a start, so there is one entry; it cites the member's CPF as stored,
  // with punctuation, and the process number with its four-digit year.
  EXPECT_EQ(LogLines(f), QStringList{QStringLiteral(
                             "ERRO|RESPLIC|8|Data Inicio Vigência|Não Informado|Membro: 186.203.479-69 "
                             "Completar em Comissões da Licitação: 000010/2016")});
}

// The commission members of the procurements with a winning item, joined
// once, are the rows of the statement that looked the item up for every
// member: procurement 1 wins twice, 4 only loses (its final row without a
// matching proposal, another not won), 5 is homologated in April.
TEST(ProcurementStages, ResplicMembersAreThoseOfTheWinningItemLookup) {
  // Procurement 4's final rows never make a win: the one flagged '1' is at session 2, where no
  // proposal exists, and the one at session 1 is flagged '0'. Procurement 5 does win, but its
  // homologation in April keeps it out of March.
  RunFixture f(kPersons + kProcurements + QStringLiteral(R"(
    INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, DTHOM) VALUES (4, '000012/16', 1, '3', '2016-03-11');
    INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (4, '000012/16');
    INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1) VALUES (4, 1, '003.0001', 2);
    INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (4, 1, 12, 1, 1);
    INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (4, 2, 12, 1, '1');
    INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (4, 1, 12, 1, '0');
    INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (4, 1);
    INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, DTHOM) VALUES (5, '000013/16', 1, '3', '2016-04-11');
    INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (5, '000013/16');
    INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1) VALUES (5, 1, '003.0001', 2);
    INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (5, 1, 12, 1, 1);
    INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (5, 1, 12, 1, '1');
    INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (5, 2);
  )"));
  // The run serves only to open queries, so the reference statement and the production one read
  // the same data.
  auto run = f.makeRun();
  // Reference statement: the members of the commissions of procurements in the month that have a
  // winning item, with the item lookup as an IN subselect, so several winning items cannot repeat
  // a member. A win is a final row flagged '1' whose proposal exists at its last session for an
  // item of the procurement. Unlisted cargos fall to attribution 2.
  const QString perMember =
      QStringLiteral("SELECT DISTINCT CadLic.NumLic AS numlic, ") + ProcessYearSql() +
      QStringLiteral(" AS exercicioLicitacao, ") + ProcessNumberSql() +
      QStringLiteral(
          " AS nroProcessoLicitatorio, CASE WHEN Comissao.Tipo = 'E' THEN 1 ELSE 2 END AS tipoComissao, "
          "CASE Membros.Cargo WHEN 'Leiloeiro' THEN 1 WHEN 'Membro' THEN 2 WHEN 'Presidente' THEN 3 "
          "WHEN 'Secretario' THEN 4 WHEN 'Servidor Designado' THEN 5 WHEN 'Pregoeiro' THEN 6 "
          "ELSE 2 END AS codAtribuicao, "
          "Membros.cpf AS cpfMembroComissao, '1' AS tipoAtoNomeacao, "
          "Comissao.Portaria AS nroAtoNomeacao, Comissao.Data AS dataAtoNomeacao, "
          "Comissao.DT_Ini_PI AS inicioVigencia, Comissao.DT_Fim_PI AS finalVigencia, "
          "Membros.nome AS nomMembroComLic, Membros.Cargo AS cargo, "
          "CASE Membros.CargoTP WHEN 'Servidor Efetivo' THEN 1 WHEN 'Emprego Temporário' THEN 2 "
          "WHEN 'Cargo Comissão' THEN 3 WHEN 'Empregado Público' THEN 4 WHEN 'Agente Político' THEN 5 "
          "ELSE 6 END AS naturezaCargo, "
          "te.Endereco AS logradouro, te.Bairro AS bairroLogra, te.Cep AS cep, "
          "'' AS escolaridade "
          "FROM CadLicitacao "
          "INNER JOIN CadLic ON CadLic.NumLic = CadLicitacao.NumLic "
          "INNER JOIN LicitComiss ON LicitComiss.NumLic = CadLic.NumLic "
          "INNER JOIN Comissao ON Comissao.CodComiss = LicitComiss.CodComiss "
          "INNER JOIN Membros ON Membros.CodComiss = Comissao.CodComiss "
          "LEFT JOIN TabEmpresa te ON te.Empresa = CadLic.Empresa "
          "WHERE CadLic.NumLic IN (SELECT CadPro_Final.NumLic FROM CadPro_Final "
          "INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic "
          "AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao "
          "AND CadPro_Proposta.CodIf = CadPro_Final.CodIf "
          "AND CadPro_Proposta.ItemP = CadPro_Final.ItemP "
          "INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic "
          "AND CadProLic.Item = CadPro_Proposta.ItemP "
          "WHERE CadPro_Final.subem = '1') AND CadLic.Comp = '3' AND ") +
      HomologatedInMonthSql();
  // Each statement takes one bound value, the month, and its rows are compared as text in order,
  // so the production statement must match both the rows and their order.
  const auto rowsOf = [&run](const QString &sql, int month) {
    return RowsAsText(run->OpenQuery(sql, {Value::integer(month)}));
  };
  // March yields the members of commissions 1 and 2, through procurements 1 and 2; April only
  // those of commission 2, through procurement 5.
  for (const int month : {3, 4}) {
    SCOPED_TRACE(month);
    const QStringList expected = rowsOf(perMember, month);
    // Guards against a pass with nothing checked: two empty results would compare equal.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(rowsOf(ResplicMembersSql(), month), expected);
  }
}

// Every proponent of a procurement that won something in the month, each
// certificate kind the first by number, partners of companies only; a
// company without trade name or with a single partner of another kind is
// logged.
TEST(ProcurementStages, HablicWritesQualifiedSuppliersAndPartners) {
  RunFixture f(kPersons + kProcurements);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("HABLIC")}).invalid);
  // Proponents are listed per procurement, person 12 (type 1) first, then the companies;
  // procurement 1's list holds 13 although it won nothing there. Of 11's two INSS certificates A-1
  // is taken over B-2, and 13's "ALVARÁ" has no column. The last date is the procurement's sending
  // date: 05032016 for 1, 12032016 for 2, a blank for 3, which has none. Procurement 3 is listed
  // although its only price is zero. Each partner record 11 follows its company, with the
  // partner's CPF and kind.
  EXPECT_EQ(stage(f, "HABLIC"),
            W("10;01;02005;2016;000010;1;12345678909; ; ; ; ; ; ; ;MG; ; ; ; ; ; ; ; ; ;05032016;1;2;\r\n") +
                W("10;01;02005;2016;000010;2;07391528000188; "
                  ";1;12082004;312058;01062010;CVM-1;001.234;MG;A-1;01012016;30062016;F1;01022016;31032016; "
                  "; ; ;05032016;1;2;\r\n") +
                W("11;01;02005;2016;000010;2;07391528000188;1;98765432100;1;\r\n") +
                W("10;01;02005;2016;000010;2;19528367000100;COMÉRCIO DE PAPEL;1;03022006;316009; ; ;778;SP; "
                  "; ; ; ; ; ;C9;01032016;28082016;05032016;1;2;\r\n") +
                W("11;01;02005;2016;000010;2;19528367000100;1;98765432100;1;\r\n") +
                W("11;01;02005;2016;000010;2;19528367000100;1;11144477735;3;\r\n") +
                W("10;01;02005;2016;000010;2;19528367000100;COMÉRCIO DE PAPEL;1;03022006;316009; ; ;778;SP; "
                  "; ; ; ; ; ;C9;01032016;28082016;12032016;1;2;\r\n") +
                W("11;01;02005;2016;000010;2;19528367000100;1;98765432100;1;\r\n") +
                W("11;01;02005;2016;000010;2;19528367000100;1;11144477735;3;\r\n") +
                W("10;01;02005;2016;000011;1;12345678909; ; ; ; ; ; ; ;MG; ; ; ; ; ; ; ; ; ; ;1;2;\r\n"));
  // Only company 11 is logged: its trade name is empty and its one partner has kind 1. Company 13
  // has a trade name and partners of kinds 1 and 3, and no entry concerns person 12.
  EXPECT_EQ(
      LogLines(f),
      (QStringList{
          QStringLiteral("ERRO|HABLIC|2|HABLIC|Completar Objeto Social|CNPJ: 07.391.528/0001-88 O campo "
                         "'objetoSocial' (Nome Fantasia) deve ser informado"),
          QStringLiteral("ERRO|HABLIC|3|HABLIC|Completar|CNPJ: 07.391.528/0001-88 É necessário informar "
                         "todos os tipos de participação no quadro societário para empresa habilitada")}));
}

// The winning items with a price, each procurement closed by its judgement
// record; the last one has no judgement date; procurement 3, all of whose
// prices are zero, is left out.
TEST(ProcurementStages, JulglicWritesWinningPricesAndJudgements) {
  RunFixture f(kPersons + kProcurements);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("JULGLIC")}).invalid);
  // Prices carry four decimals and a decimal comma; the stored 3.795 comes out as 3,8000, and the
  // zero-priced item 2 of procurement 1 is left out. Lot "LOTE0002" is written as 0002 and product
  // "002.0001" as 0020001. Record 30 carries the realization date, 08032016 for procurement 1;
  // procurement 2 has none, hence the blank. Both records show 000010, the shared process number.
  EXPECT_EQ(stage(f, "JULGLIC"),
            W("10;01;02005;2016;000010;2;07391528000188; ;0010001;3,8000;100,0000;\r\n") +
                W("30;01;02005;2016;000010;08032016;1;2;\r\n") +
                W("10;01;02005;2016;000010;2;19528367000100;0002;0020001;10,5000;3,0000;\r\n") +
                W("30;01;02005;2016;000010; ;1;2;\r\n"));
  // The missing date is logged under the process number rather than the procurement number, so the
  // entry reads 000010/2016.
  EXPECT_EQ(LogLines(f),
            QStringList{QStringLiteral(
                            "ERRO|JULGLIC|4|Data de Julgamento da Licitação: 000010/2016|NÃO INFORMADO.|") +
                        kCadLic});
}

// Every homologated item, then one record per procurement; the
// adjudication date only outside price registration.
TEST(ProcurementStages, HomolicWritesItemsThenProcurements) {
  RunFixture f(kPersons + kProcurements);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("HOMOLIC")}).invalid);
  // Unlike JULGLIC, zero prices stay and the quantity precedes the price. All item records come
  // before all procurement records. Record 30 holds the homologation date, then the adjudication
  // date; procurement 2, under price registration, gets a blank for the latter although its
  // adjudication date is 19 March.
  EXPECT_EQ(stage(f, "HOMOLIC"),
            W("10;01;02005;2016;000010;2;07391528000188; ;0010001;100,0000;3,8000;\r\n") +
                W("10;01;02005;2016;000010;1;12345678909; ;0030001;5,0000;0,0000;\r\n") +
                W("10;01;02005;2016;000010;2;19528367000100;0002;0020001;3,0000;10,5000;\r\n") +
                W("10;01;02005;2016;000011;1;12345678909; ;0030001;2,0000;0,0000;\r\n") +
                W("30;01;02005;2016;000010;10032016;09032016;\r\n") +
                W("30;01;02005;2016;000010;20032016; ;\r\n") +
                W("30;01;02005;2016;000011;25032016;24032016;\r\n"));
  // HOMOLIC logs nothing for this data.
  EXPECT_EQ(LogLines(f), QStringList());
}

// One record per opinion given by a person, however many final-result
// rows the procurement has.
TEST(ProcurementStages, ParelicWritesEachOpinionOnce) {
  RunFixture f(kPersons + kProcurements);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("PARELIC")}).invalid);
  // The opinion whose document type is 'J' is not written; of the rest, kind 'J' comes out as 3
  // and 'E' as 2. Procurement 1 has two final-result rows yet one record, and procurement 3,
  // without an opinion, has none.
  EXPECT_EQ(stage(f, "PARELIC"), W("10;01;02005;2016;000010;09032016;3;63912048533;\r\n") +
                                     W("10;01;02005;2016;000010;18032016;2;74296308556;\r\n"));
  // Leaving out the company's opinion produces no log entry.
  EXPECT_EQ(LogLines(f), QStringList());
}
