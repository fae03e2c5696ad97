/*
 * Writes five monthly procurement files, RESPLIC, HABLIC, JULGLIC, HOMOLIC and PARELIC, as
 * fixed-layout lines described by the FieldSpec tables, where each entry gives a field name, a
 * type code and a width. Each writer opens its SQL with the reference month and the entity code as
 * parameters. ProcurementUnits then adds a CodUnidade column keyed by the procurement number. The
 * writer sets the run's partial total and the file's record count from its main dataset, and
 * writes only the no-data record when that dataset is empty. Otherwise it walks the rows through
 * FormatRecord or a RecordFormatter bound to a dataset, passing at each call the record type, the
 * organ code and values held in another form, such as numbers stripped to digits.
 */
#include "files/monthly/procurement/ProcurementStages.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/procurement/ProcurementCommon.h"

#include <array>

namespace girn {

namespace {

// RESPLIC record 10: the person responsible for a phase.
constexpr std::array<FieldSpec, 7> kResplic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"tipoResp", u"TF", 1},
    {u"nroCPFResp", u"ST", 11},
}};

// RESPLIC record 20: a member of the procurement's commission.
constexpr std::array<FieldSpec, 15> kResplic20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"tipoComissao", u"TF", 1},
    {u"tipoAtoNomeacao", u"TF", 1},
    {u"nroAtoNomeacao", u"ST", 7},
    {u"dataAtoNomeacao", u"DS", 8},
    {u"inicioVigencia", u"DS", 8},
    {u"finalVigencia", u"DS", 8},
    {u"cpfMembroComissao", u"ST", 11},
    {u"codAtribuicao", u"ST", 1},
    {u"cargo", u"SE", 50},
    {u"naturezaCargo", u"ST", 1},
}};

// HABLIC record 10: a qualified supplier.
constexpr std::array<FieldSpec, 27> kHablic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"tipoDocumento", u"TF", 1},
    {u"nroDocumento", u"ST", 14},
    {u"objetoSocial", u"ST", 2000},
    {u"orgaoRespRegistro", u"ST", 1},
    {u"dataRegistro", u"DS", 8},
    {u"nroRegistro", u"ST", 20},
    {u"dataRegistroCVM", u"DS", 8},
    {u"nroRegistroCVM", u"ST", 20},
    {u"nroInscricaoEstadual", u"ST", 30},
    {u"ufInscricaoEstadual", u"TF", 2},
    {u"nroCertidaoRegulINSS", u"ST", 30},
    {u"dtEmissaoCertidaoRegulINSS", u"DS", 8},
    {u"dtValidadeCertidaoRegulINSS", u"DS", 8},
    {u"nroCertidaoRegulFGTS", u"ST", 30},
    {u"dtEmissaoCertidaoRegulFGTS", u"DS", 8},
    {u"dtValidadeCertidaoRegulFGTS", u"DS", 8},
    {u"nroCNDT", u"ST", 30},
    {u"dtEmissaoCNDT", u"DS", 8},
    {u"dtValidadeCNDT", u"DS", 8},
    {u"dtHabilitacao", u"DS", 8},
    {u"presencaLicitantes", u"TF", 1},
    {u"renunciaRecurso", u"TF", 1},
}};

// HABLIC record 11: a partner of a qualified company.
constexpr std::array<FieldSpec, 10> kHablic11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"tipoDocumentoCNPJEmpresaHablic", u"TF", 1},
    {u"cnpjEmpresaHablic", u"ST", 14},
    {u"tipoDocumentoSocio", u"TF", 1},
    {u"nroDocumentoSocio", u"ST", 14},
    {u"tipoParticipacao", u"TF", 1},
}};

// JULGLIC record 10: a winning item.
constexpr std::array<FieldSpec, 11> kJulglic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"tipoDocumento", u"ST", 1},
    {u"nroDocumento", u"ST", 14},
    {u"nroLote", u"ST", 4},
    {u"codItem", u"ST", 15},
    {u"vlUnitario", u"VL4", 14},
    {u"quantidade", u"VL4", 14},
}};

// JULGLIC record 30: the judgement of a procurement.
constexpr std::array<FieldSpec, 8> kJulglic30 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"dtJulgamento", u"DS", 8},
    {u"presencaLicitantes", u"ST", 1},
    {u"renunciaRecurso", u"ST", 1},
}};

// HOMOLIC record 10: a homologated item.
constexpr std::array<FieldSpec, 11> kHomolic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"tipoDocumento", u"TF", 1},
    {u"nroDocumento", u"ST", 14},
    {u"nroLote", u"ST", 4},
    {u"codItem", u"ST", 15},
    {u"quantidade", u"VL4", 14},
    {u"vlHomologacao", u"VL4", 14},
}};

// HOMOLIC record 30: the homologation of a procurement.
constexpr std::array<FieldSpec, 7> kHomolic30 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"dtHomologacao", u"DS", 8},
    {u"dtAdjudicacao", u"DS", 8},
}};

// PARELIC record 10: an opinion.
constexpr std::array<FieldSpec, 8> kParelic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"dataParecer", u"DS", 8},
    {u"tipoParecer", u"TF", 1},
    {u"nroCpf", u"ST", 11},
}};

// Aliases the process year and number to exercicioLicitacao and nroProcessoLicitatorio, the same
// names as the layout fields, so every query built on it yields those two columns under the names
// the records take. JULGLIC and HOMOLIC want upper-case aliases and call ProcessYearSql and
// ProcessNumberSql themselves.
QString processKeySql() {
  return ProcessYearSql() + QStringLiteral(" AS exercicioLicitacao, ") + ProcessNumberSql() +
         QStringLiteral(" AS nroProcessoLicitatorio");
}

// The item joins of the judgement and homologation files.
const QString kWinningItemJoins = QStringLiteral(
    "FROM CADPRO "
    "INNER JOIN CADLICITACAO ON CADLICITACAO.NUMLIC = CADPRO.NUMLIC "
    "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
    "INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF "
    "INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO "
    "INNER JOIN CADUNIMEDIDA ON CADUNIMEDIDA.SIGLA = CADEST.UNID1 "
    "LEFT JOIN CADPRO_PROPOSTA ON CADPRO_PROPOSTA.NUMLIC = CADPRO.NUMLIC "
    "AND CADPRO_PROPOSTA.SESSAO = CADPRO.ULT_SESSAO AND CADPRO_PROPOSTA.CODIF = CADPRO.CODIF "
    "AND CADPRO_PROPOSTA.ITEMP = CADPRO.ITEMP "
    "LEFT JOIN CADLOTELIC ON CADLOTELIC.NUMLIC = CADPRO.NUMLIC "
    "AND CADLOTELIC.LOTELIC = CADPRO_PROPOSTA.LOTELIC "
    "LEFT JOIN CADPROLIC ON CADPROLIC.NUMLIC = CADPRO.NUMLIC AND CADPROLIC.ITEM = CADPRO.ITEM ");

// Remedy text that JULGLIC logs when a procurement's judgement date is blank; it points the user
// to where that date is entered.
const QString kCadLicRemedy = QStringLiteral("Informar em: Compras > Cad.Licitação");

// An amount rounded to the decimals the layout takes it with, and then
// written with the field's own.
QString fixed(int decimals, const Value &amount) {
  // The caller chooses the decimals: unit prices and homologated values pass 2 and quantities pass
  // 4, although the layouts give both kinds the same type code and a width of 14.
  return FormatFixed(decimals, amount.asMoney());
}

} // namespace

// Yields one row per distinct commission member of each procurement whose Comp is '3', that was
// homologated in the month and that has a winning final item (subem '1') with a matching proposal
// and CadProLic item. CASE turns text into codes: Cargo 'Pregoeiro' gives codAtribuicao 6, while
// an unlisted Cargo such as 'Relator' gives 2, the same as 'Membro'. An unlisted CargoTP gives
// naturezaCargo 6, and a commission of Tipo 'E' gives tipoComissao 1, any other 2. The month for
// HomologatedInMonthSql is the only parameter, so the entity applies only through the procurements
// the members are matched to.
QString ResplicMembersSql() {
  // The procurements with a winning item are joined once, as a derived
  // table, rather than looked through for every member.
  return QStringLiteral("SELECT DISTINCT CadLic.NumLic AS numlic, ") + processKeySql() +
         QStringLiteral(
             ", CASE WHEN Comissao.Tipo = 'E' THEN 1 ELSE 2 END AS tipoComissao, "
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
             "INNER JOIN (SELECT DISTINCT CadPro_Final.NumLic FROM CadPro_Final "
             "INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic "
             "AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao "
             "AND CadPro_Proposta.CodIf = CadPro_Final.CodIf "
             "AND CadPro_Proposta.ItemP = CadPro_Final.ItemP "
             "INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic "
             "AND CadProLic.Item = CadPro_Proposta.ItemP "
             "WHERE CadPro_Final.subem = '1') Vencidas ON Vencidas.NumLic = CadLic.NumLic "
             "INNER JOIN LicitComiss ON LicitComiss.NumLic = CadLic.NumLic "
             "INNER JOIN Comissao ON Comissao.CodComiss = LicitComiss.CodComiss "
             "INNER JOIN Membros ON Membros.CodComiss = Comissao.CodComiss "
             "LEFT JOIN TabEmpresa te ON te.Empresa = CadLic.Empresa "
             "WHERE CadLic.Comp = '3' AND ") +
         HomologatedInMonthSql();
}

// For each procurement of the entity that has a winning final item and was homologated in the
// month, writes one record 10 per responsible in force on its homologation date, then one record
// 20 per member of its commission. The lines of one procurement therefore stay together.
void AcompMens_RESPLIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const Value month = ReferenceMonthValue(run);
  const ProcurementUnits units(run);
  // The month is bound first and the entity second, in the order their placeholders appear. DTLIC
  // is the homologation date CadLic.DtHom, which picks the responsibles below.
  Dataset procurements = units.withUnits(
      run.OpenQuery(QStringLiteral("SELECT DISTINCT CadLic.NumLic AS NUMLIC, CadLic.DtHom AS DTLIC, ") +
                        processKeySql() + QStringLiteral(" ") + FinalResultProcessJoinsSql() +
                        QStringLiteral("WHERE CadPro_Final.subem = '1' AND CadLic.Comp = '3' AND ") +
                        HomologatedInMonthSql() + QStringLiteral(" AND CadLic.Empresa = ? AND ") +
                        ProcurementFamiliesSql(),
                    {month, Value::integer(v.entityCode)}),
      u"NUMLIC", QStringLiteral("CodUnidade"));
  // Responsibles are read once for the whole run and chosen per procurement by date through
  // rowsOn, rather than queried again for each procurement.
  PhaseResponsibles responsibles(run);
  // Members are matched to their procurement by its number: two
  // procurements may share a process number.
  Dataset members = run.OpenQuery(ResplicMembersSql(), {month});

  // Both totals count procurements and are set before any line is written. They do not count the
  // several records 10 and 20 that one procurement can produce.
  run.setPartialTotal(procurements.rowCount());
  file.setRecordCount(procurements.rowCount());
  // With no procurement, only the no-data record goes out and the members already loaded are never
  // read.
  if (procurements.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const Dataset &persons = responsibles.rows();
  // Column positions are resolved once, outside the loop, and then read by row index through
  // valueAt.
  const int phase = persons.requireIndex(u"FASE");
  const int cpf = persons.requireIndex(u"CPF");
  const RecordFormatter member(kResplic20, members);
  // The outer loop steps with run.NextRecord, while the member loop below steps with the dataset's
  // own next().
  for (; !procurements.eof(); run.NextRecord(procurements)) {
    const QString unit = procurements.text(u"CodUnidade");
    const QString year = procurements.text(u"exercicioLicitacao");
    const QString number = procurements.text(u"nroProcessoLicitatorio");
    // Returns the indexes of the rows of persons that apply on the procurement's homologation
    // date; a date with no responsible gives no record 10.
    for (const qsizetype row : responsibles.rowsOn(procurements.field(u"DTLIC").asDate())) {
      const QString fase = persons.valueAt(row, phase).asString();
      // This is a string comparison: a phase of "1" passes, but "0" or an empty phase does not.
      // The phase that passes is written as tipoResp.
      if (fase > u"0")
        file.WriteLine(
            FormatRecord(kResplic10, {{u"tipoRegistro", u"10"},
                                      {u"codOrgao", v.organCode},
                                      {u"codUnidade", unit},
                                      {u"exercicioLicitacao", year},
                                      {u"nroProcessoLicitatorio", number},
                                      {u"tipoResp", fase},
                                      {u"nroCPFResp", DigitsOnly(persons.valueAt(row, cpf).asString())}}));
    }
    // The filter is replaced for every procurement, and a procurement whose NUMLIC matches no
    // member row writes no record 20.
    members.setKeyFilter({QStringLiteral("numlic")}, {procurements.text(u"NUMLIC")});
    for (; !members.eof(); members.next()) {
      const QString remedy = QStringLiteral("Membro: ") + members.text(u"cpfMembroComissao") +
                             QStringLiteral(" Completar em Comissões da Licitação: ") + number + u'/' + year;
      // A blank validity date is only logged; the record 20 is still written.
      if (IsBlank(members.text(u"inicioVigencia")))
        run.LogProblem(QStringLiteral("Data Inicio Vigência"), QStringLiteral("Não Informado"), remedy);
      if (IsBlank(members.text(u"finalVigencia")))
        run.LogProblem(QStringLiteral("Data Final Vigência"), QStringLiteral("Não Informado"), remedy);
      // Only the record type, organ code, unit and the CPF stripped to digits are given here; the
      // other fields of record 20 are left to the formatter built over members.
      file.WriteLine(member.format({{u"tipoRegistro", u"20"},
                                    {u"codOrgao", v.organCode},
                                    {u"codUnidade", unit},
                                    {u"cpfMembroComissao", DigitsOnly(members.text(u"cpfMembroComissao"))}}));
    }
  }
}

// Writes a record 10 for each supplier listed in ProLic of a procurement of the entity that was
// homologated in the month and has a winning final item; a company also gets one record 11 per
// partner. The supplier must also be a winner (subem '1') in some procurement of the entity with
// Comp '3' homologated in the month, though not necessarily in this one.
void AcompMens_HABLIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const Value month = ReferenceMonthValue(run);
  const Value entity = Value::integer(v.entityCode);
  const ProcurementUnits units(run);
  // The four parameters follow the four placeholders in text order: month and entity for CadLic,
  // then month and entity for the WinLic subquery. DesFor_Socios is a left join, so a supplier
  // with no row there still appears, with a NULL registration date and number.
  Dataset suppliers = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT DISTINCT ") + processKeySql() + QStringLiteral(", ") +
              SupplierDocumentTypeSql() + QStringLiteral(" AS tipoDocumento, ") +
              SupplierDocumentNumberSql() +
              QStringLiteral(
                  " AS nroDocumento, DesFor.Codif AS Codif, DesFor.nome AS nomeRazaoSocial, "
                  "DesFor.inest AS nroInscricaoEstadual, DesFor.UF AS ufInscricaoEstadual, "
                  "DesFor.nom_fant AS objetoSocial, '0' AS orgaoRespRegistro, "
                  "DesFor_Socios.Dt_JuntaComer AS dataRegistro, DesFor_Socios.NumRegistro AS nroRegistro, "
                  "CadLic.dtenv AS dtHabilitacao, '1' AS AtaPresencaLicitantes, '2' AS renunciaRecurso, "
                  "CadLic.NumLic AS NumLicUnidade "
                  "FROM CadLicitacao "
                  "INNER JOIN CadLic ON CadLic.NumLic = CadLicitacao.NumLic "
                  "INNER JOIN ProLic ON ProLic.NumLic = CadLic.NumLic "
                  "INNER JOIN DesFor ON DesFor.CodiF = ProLic.CodiF "
                  "LEFT JOIN DesFor_Socios ON DesFor_Socios.Codif = DesFor.Codif "
                  "WHERE CadLic.NumLic IN (SELECT NumLic FROM CadPro_Final WHERE subem = '1') "
                  "AND CadLic.Comp = '3' AND ") +
              HomologatedInMonthSql() +
              QStringLiteral(" AND CadLic.Empresa = ? "
                             "AND DesFor.CodiF IN (SELECT Win.CodIf FROM CadPro_Final Win "
                             "INNER JOIN CadLic WinLic ON WinLic.NumLic = Win.NumLic "
                             "WHERE Win.subem = '1' AND WinLic.Comp = '3' AND ") +
              HomologatedInMonthSql(QStringLiteral("WinLic")) +
              QStringLiteral(" AND WinLic.Empresa = ?) AND ") + ProcurementFamiliesSql(),
          {month, entity, month, entity}),
      u"NumLicUnidade", QStringLiteral("CodUnidade"), ProcurementUnits::Place::LeadingDistinct, true);
  // The partners of every company, loaded once.
  Dataset partners = run.OpenQuery(
      QStringLiteral("SELECT desfor_socios.codif AS Codif, ") +
      SupplierDocumentTypeSql(QStringLiteral("desfor")) + QStringLiteral(" AS tipoDocumentoSocio, ") +
      SupplierDocumentNumberSql(QStringLiteral("desfor")) +
      QStringLiteral(" AS nroDocumentoSocio, desfor_socios.cargosocio AS tipoParticipacao "
                     "FROM desfor_socios "
                     "INNER JOIN desfor ON desfor.codif = desfor_socios.codif_socio "
                     "ORDER BY desfor_socios.codif, desfor_socios.codif_socio"));
  // Certificates are loaded once and looked up per supplier by its Codif and a tag such as
  // "(INSS)"; each result supplies the number, issue date and validity written in record 10.
  const CertificateLookup certificates(run);

  // As in RESPLIC, both totals count only the supplier rows, not the partner lines.
  run.setPartialTotal(suppliers.rowCount());
  file.setRecordCount(suppliers.rowCount());
  if (suppliers.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  // Both formatters are bound once; partner reads from partners, whose filter changes for each
  // supplier below.
  const RecordFormatter supplier(kHablic10, suppliers);
  const RecordFormatter partner(kHablic11, partners);
  for (; !suppliers.eof(); run.NextRecord(suppliers)) {
    const QString unit = suppliers.text(u"CodUnidade");
    const QString type = suppliers.text(u"tipoDocumento");
    const QString document = suppliers.text(u"nroDocumento");
    const QString code = suppliers.text(u"Codif");
    // Only when the type is "2" is objetoSocial required, orgaoRespRegistro set to "1" and the
    // partner lines written.
    const bool company = type == u"2";
    // objetoSocial comes from the supplier's nom_fant column, so the log names that field as the
    // one to fill.
    if (IsBlank(suppliers.text(u"objetoSocial")) && company)
      run.LogProblem(QStringLiteral("HABLIC"), QStringLiteral("Completar Objeto Social"),
                     QStringLiteral("CNPJ: ") + document +
                         QStringLiteral(" O campo 'objetoSocial' (Nome Fantasia) deve ser informado"));
    // Only the number and issue date of the CVM certificate are written, because record 10 has no
    // CVM validity field.
    const Certificate cvm = certificates.find(code, QStringLiteral("(CVM)"));
    const Certificate inss = certificates.find(code, QStringLiteral("(INSS)"));
    const Certificate fgts = certificates.find(code, QStringLiteral("(FGTS)"));
    const Certificate cndt = certificates.find(code, QStringLiteral("(CNDT)"));
    // The query's orgaoRespRegistro is always '0' and is replaced here by "1" for a company and an
    // empty value otherwise. presencaLicitantes is passed explicitly because the query names that
    // column AtaPresencaLicitantes.
    file.WriteLine(supplier.format({{u"tipoRegistro", u"10"},
                                    {u"codOrgao", v.organCode},
                                    {u"nroDocumento", DigitsOnly(document)},
                                    {u"orgaoRespRegistro", company ? QStringLiteral("1") : QString()},
                                    {u"dataRegistroCVM", cvm.issued},
                                    {u"nroRegistroCVM", cvm.number},
                                    {u"nroCertidaoRegulINSS", inss.number},
                                    {u"dtEmissaoCertidaoRegulINSS", inss.issued},
                                    {u"dtValidadeCertidaoRegulINSS", inss.validUntil},
                                    {u"nroCertidaoRegulFGTS", fgts.number},
                                    {u"dtEmissaoCertidaoRegulFGTS", fgts.issued},
                                    {u"dtValidadeCertidaoRegulFGTS", fgts.validUntil},
                                    {u"nroCNDT", cndt.number},
                                    {u"dtEmissaoCNDT", cndt.issued},
                                    {u"dtValidadeCNDT", cndt.validUntil},
                                    {u"presencaLicitantes", suppliers.field(u"AtaPresencaLicitantes")}}));
    // Suppliers that are not companies end after their record 10.
    if (!company)
      continue;
    partners.setKeyFilter({QStringLiteral("Codif")}, {code});
    // participation holds only the first partner row's type, or an empty string when the company
    // has no partner row.
    const QString participation = partners.isEmpty() ? QString() : partners.text(u"tipoParticipacao");
    // The warning is raised unless the company has two or more partner rows, or exactly one of
    // type "3". No partners logs, one partner of type "1" logs, one of type "3" does not, and two
    // partners of any types do not. The partner lines are written either way.
    if (partners.rowCount() <= 1 && participation != u"3")
      run.LogProblem(
          QStringLiteral("HABLIC"), QStringLiteral("Completar"),
          QStringLiteral("CNPJ: ") + document +
              QStringLiteral(" É necessário informar todos os tipos de participação no quadro societário "
                             "para empresa habilitada"));
    // Each partner line repeats the company's unit, process and document. The partner's document
    // is stripped to digits, and its type and participation are left to the formatter over
    // partners.
    for (; !partners.eof(); partners.next())
      file.WriteLine(
          partner.format({{u"tipoRegistro", u"11"},
                          {u"codOrgao", v.organCode},
                          {u"codUnidade", unit},
                          {u"exercicioLicitacao", suppliers.text(u"exercicioLicitacao")},
                          {u"nroProcessoLicitatorio", suppliers.text(u"nroProcessoLicitatorio")},
                          {u"tipoDocumentoCNPJEmpresaHablic", type},
                          {u"cnpjEmpresaHablic", DigitsOnly(document)},
                          {u"nroDocumentoSocio", DigitsOnly(partners.text(u"nroDocumentoSocio"))}}));
  }
}

// Writes the winning items of each procurement of the entity homologated in the month as records
// 10, followed by one record 30 that closes that procurement with its judgement date. Quantities
// are summed over rows that agree on all twelve grouped columns, and items with a unit price of
// zero or less are left out.
void AcompMens_JULGLIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // The unit is a lookup of the procurement, so it is added around the
  // grouped items. Procurements sharing a process number stay apart: each
  // is closed by its own judgement record.
  const ProcurementUnits units(run);
  // Rows are sorted by year, number and then NUMLIC before lot and item, so all items of one
  // procurement arrive together, which the break on NUMLIC below needs. NROLOTE is the four
  // characters of LoteLic starting at the fifth, or an empty string when no proposal row joins.
  Dataset items = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT Julg.* FROM (SELECT ") + ProcessYearSql() +
              QStringLiteral(" AS EXERCICIOLICITACAO, ") + ProcessNumberSql() +
              QStringLiteral(
                  " AS NROPROCESSOLICITATORIO, "
                  "COALESCE( SUBSTRING(CADPRO_PROPOSTA.LoteLic FROM 5 FOR 4),'') AS NROLOTE, "
                  "CADPRO.ITEM AS NROITEM, CADEST.CADPRO AS CODITEM, CADEST.DISC1 AS DSCPRODUTOSERVICO, "
                  "CADPRO.vaun1 AS VLUNITARIO, CADUNIMEDIDA.TCEMT_COD AS UNIDADE, ") +
              SupplierDocumentTypeSql(QStringLiteral("DESFOR")) + QStringLiteral(" AS TIPODOCUMENTO, ") +
              SupplierDocumentNumberSql(QStringLiteral("DESFOR")) +
              QStringLiteral(" AS NRODOCUMENTO, CADLIC.DTREAL AS DTJULGAMENTO, CADLIC.NUMLIC AS NUMLIC, "
                             "SUM(CADPRO.QUAN1) AS QUANTIDADE ") +
              kWinningItemJoins + QStringLiteral("WHERE CADLIC.COMP = '3' AND ") +
              HomologatedInMonthSql(QStringLiteral("CADLIC")) +
              QStringLiteral(" AND CADPRO.vaun1 > 0 AND CADLIC.EMPRESA = ? AND ") +
              ProcurementFamiliesSql(QStringLiteral("CADLIC.LICIT")) +
              QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) Julg "
                             "ORDER BY 1, 2, Julg.NUMLIC, 3, 4, 5"),
          {ReferenceMonthValue(run), Value::integer(v.entityCode)}),
      u"NUMLIC", QStringLiteral("CodUnidade"), ProcurementUnits::Place::LeadingSort);
  // The totals count item rows; the records 30 are written in addition to them.
  run.setPartialTotal(items.rowCount());
  file.setRecordCount(items.rowCount());
  if (items.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  // Holds the procurement whose items are being written until a row of another NUMLIC, or the end
  // of the data, closes it.
  struct Procurement {
    QString numLic, unit, year, number;
    QString judged;
  } current;
  // Writes record 30 for current, with constant presencaLicitantes and renunciaRecurso values. A
  // blank judgement date is logged, but the record is still written.
  const auto close = [&] {
    if (IsBlank(current.judged))
      run.LogProblem(QStringLiteral("Data de Julgamento da Licitação: ") + current.number + u'/' +
                         current.year,
                     NaoInformado(), kCadLicRemedy);
    file.WriteLine(FormatRecord(kJulglic30, {{u"tipoRegistro", u"30"},
                                             {u"codOrgao", v.organCode},
                                             {u"codUnidade", current.unit},
                                             {u"exercicioLicitacao", current.year},
                                             {u"nroProcessoLicitatorio", current.number},
                                             {u"dtJulgamento", current.judged},
                                             {u"presencaLicitantes", u"1"},
                                             {u"renunciaRecurso", u"2"}}));
  };
  const RecordFormatter item(kJulglic10, items);
  bool first = true;
  // For rows with NUMLIC 7, 7, 9, the output is a 10 and a 10, then on the third row the 30 for 7
  // and the 10 for 9, and after the loop the 30 for 9.
  for (; !items.eof(); run.NextRecord(items)) {
    const QString numLic = items.text(u"NUMLIC");
    // close must run before current is replaced, since it reads the previous procurement's unit,
    // year, number and date.
    if (!first && numLic != current.numLic)
      close();
    if (first || numLic != current.numLic)
      current = {numLic, items.text(u"CodUnidade"), items.text(u"EXERCICIOLICITACAO"),
                 items.text(u"NROPROCESSOLICITATORIO"), QString()};
    first = false;
    file.WriteLine(item.format({{u"tipoRegistro", u"10"},
                                {u"codOrgao", v.organCode},
                                {u"nroDocumento", DigitsOnly(items.text(u"NRODOCUMENTO"))},
                                {u"codItem", DigitsOnly(items.text(u"CODITEM"))},
                                {u"vlUnitario", fixed(2, items.field(u"VLUNITARIO"))},
                                {u"quantidade", fixed(4, items.field(u"QUANTIDADE"))}}));
    // Set from every row; all rows of one NUMLIC carry the same CADLIC.DTREAL, so the last one
    // read is that procurement's date.
    current.judged = items.text(u"DTJULGAMENTO");
  }
  // The early return above guarantees that at least one row was read, so current holds a real
  // procurement here.
  close();
}

// Writes all homologated winning items of the month as records 10, and only after every item, one
// record 30 per procurement of the entity homologated in the month. The two kinds are not
// interleaved per procurement.
void AcompMens_HOMOLIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const Value month = ReferenceMonthValue(run);
  const Value entity = Value::integer(v.entityCode);
  const ProcurementUnits units(run);
  // vlHomologacao is the unit price vaun1 of each item row, and DISTINCT drops rows repeated by
  // the joins.
  Dataset items = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT DISTINCT ") + ProcessYearSql() + QStringLiteral(" AS EXERCICIOLICITACAO, ") +
              ProcessNumberSql() +
              QStringLiteral(" AS NROPROCESSOLICITATORIO, "
                             "COALESCE( SUBSTRING(CADPRO_PROPOSTA.LoteLic FROM 5 FOR 4),'') AS NROLOTE, "
                             "CADPRO.ITEM AS NROITEM, CADEST.CADPRO AS CODITEM, CADEST.DISC1 AS DSCITEM, ") +
              SupplierDocumentTypeSql(QStringLiteral("DESFOR")) + QStringLiteral(" AS TIPODOCUMENTO, ") +
              SupplierDocumentNumberSql(QStringLiteral("DESFOR")) +
              QStringLiteral(
                  " AS NRODOCUMENTO, CADUNIMEDIDA.TCEMT_COD AS UNIDADE, CADPRO.vaun1 AS VLHOMOLOGACAO, "
                  "CADLIC.NUMLIC AS NUMLIC, CADPRO.quan1 AS QUANTIDADE ") +
              kWinningItemJoins + QStringLiteral("WHERE CADPRO.SUBEM = '1' AND CADLIC.COMP = '3' AND ") +
              HomologatedInMonthSql(QStringLiteral("CADLIC")) +
              QStringLiteral(" AND CADLIC.EMPRESA = ? AND ") +
              ProcurementFamiliesSql(QStringLiteral("CADLIC.LICIT")) +
              QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"),
          {month, entity}),
      u"NUMLIC", QStringLiteral("CodUnidade"), ProcurementUnits::Place::LeadingDistinct);
  // When there is no winning item, only the no-data record is written and the procurement query
  // below never runs, even if procurements were homologated in the month.
  run.setPartialTotal(items.rowCount());
  file.setRecordCount(items.rowCount());
  if (items.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const RecordFormatter item(kHomolic10, items);
  for (; !items.eof(); run.NextRecord(items))
    file.WriteLine(item.format({{u"tipoRegistro", u"10"},
                                {u"codOrgao", v.organCode},
                                {u"nroDocumento", DigitsOnly(items.text(u"NRODOCUMENTO"))},
                                {u"codItem", DigitsOnly(items.text(u"CODITEM"))},
                                {u"quantidade", fixed(4, items.field(u"QUANTIDADE"))},
                                {u"vlHomologacao", fixed(2, items.field(u"VLHOMOLOGACAO"))}}));

  // This query has no Comp or winning-item condition, so it can yield a record 30 for a
  // procurement of the month that has no record 10 above. The month and entity are bound in
  // placeholder order.
  Dataset procurements = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT DISTINCT ") + ProcessYearSql() + QStringLiteral(" AS EXERCICIOLICITACAO, ") +
              ProcessNumberSql() +
              QStringLiteral(
                  " AS NROPROCESSOLICITATORIO, CADLIC.DTHOM AS DTHOMOLOGACAO, CADLIC.dtadj AS DTADJUDICACAO, "
                  "CASE WHEN CADLIC.RegistroPreco = 'S' THEN 2 ELSE 1 END AS naturezaProcedimento, "
                  "CADLIC.NUMLIC AS NumLicUnidade "
                  "FROM CADLICITACAO INNER JOIN CADLIC ON CADLIC.NUMLIC = CADLICITACAO.NUMLIC WHERE ") +
              HomologatedInMonthSql(QStringLiteral("CADLIC")) +
              QStringLiteral(" AND CADLIC.EMPRESA = ? AND ") +
              ProcurementFamiliesSql(QStringLiteral("CADLIC.LICIT")),
          {month, entity}),
      u"NumLicUnidade", QStringLiteral("CodUnidade"), ProcurementUnits::Place::LeadingDistinct, true);
  const RecordFormatter homologation(kHomolic30, procurements);
  // Steps with next() rather than run.NextRecord. A procurement with RegistroPreco 'S' gets
  // naturezaProcedimento 2 and an empty dtAdjudicacao; any other procurement gets DTADJUDICACAO.
  for (; !procurements.eof(); procurements.next())
    file.WriteLine(homologation.format({{u"tipoRegistro", u"30"},
                                        {u"codOrgao", v.organCode},
                                        {u"dtAdjudicacao", procurements.text(u"naturezaProcedimento") != u"2"
                                                               ? procurements.text(u"DTADJUDICACAO")
                                                               : QString()}}));
}

// Writes one record 10 per opinion of a procurement of the entity that was homologated in the
// month, keeping only opinions whose responsible document type is 'C'. The Parecer letters map by
// CASE: 'T' to 1, 'E' to 2, 'J' to 3, and any other letter, such as 'X', to 4.
void AcompMens_PARELIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // One record per opinion: the final result only has to exist.
  const ProcurementUnits units(run);
  // Rows are ordered by procurement, opinion date and responsible document, which fixes the order
  // of the lines in the file.
  Dataset opinions = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT CadLic.NumLic AS NumLicUnidade, ") + processKeySql() +
              QStringLiteral(
                  ", ParecerLic.ParecerDt AS dataParecer, ParecerLic.ParecerRespDoc AS nroCPF, "
                  "CASE ParecerLic.Parecer WHEN 'T' THEN 1 WHEN 'E' THEN 2 WHEN 'J' THEN 3 ELSE 4 END "
                  "AS TipoParecer, ParecerLic.ParecerResp AS nomeRespParecer, "
                  "te.Endereco AS logradouro, te.Bairro AS bairroLogra, te.Cep AS cep "
                  "FROM CadLicitacao "
                  "INNER JOIN CadLic ON CadLic.NumLic = CadLicitacao.NumLic "
                  "INNER JOIN ParecerLic ON ParecerLic.NumLic = CadLic.NumLic "
                  "LEFT JOIN TabEmpresa te ON te.Empresa = CadLic.Empresa "
                  "WHERE EXISTS (SELECT 1 FROM CadPro_Final WHERE CadPro_Final.NumLic = CadLic.NumLic "
                  "AND CadPro_Final.subem = '1') AND CadLic.Comp = '3' AND ") +
              HomologatedInMonthSql() +
              QStringLiteral(" AND ParecerLic.ParecerRespTpDoc = 'C' AND CadLic.Empresa = ? "
                             "ORDER BY CadLic.NumLic, ParecerLic.ParecerDt, ParecerLic.ParecerRespDoc"),
          {ReferenceMonthValue(run), Value::integer(v.entityCode)}),
      u"NumLicUnidade", QStringLiteral("CodUnidade"));
  run.setPartialTotal(opinions.rowCount());
  file.setRecordCount(opinions.rowCount());
  if (opinions.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const RecordFormatter opinion(kParelic10, opinions);
  // The layout field nroCpf is given explicitly from the query's nroCPF column, stripped to
  // digits; the other fields are left to the formatter over opinions.
  for (; !opinions.eof(); run.NextRecord(opinions))
    file.WriteLine(opinion.format({{u"tipoRegistro", u"10"},
                                   {u"codOrgao", v.organCode},
                                   {u"nroCpf", DigitsOnly(opinions.text(u"nroCPF"))}}));
}

} // namespace girn
