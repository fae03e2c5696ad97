/*
 * Writes three monthly follow-up files: PESSOA lists the suppliers registered or changed in the
 * month, ORGAO describes the run's entity and its responsible persons, and CONSOR only ever gets
 * its no-data record. Each function opens its query, then sets the run's partial total and the
 * file's record count from the row count before writing anything. It then walks the rows with
 * run.NextRecord. Missing data in ORGAO is reported through run.LogProblem while the records are
 * still written. Every record is shaped by a fixed table of field name, format code and width,
 * passed to RecordFormatter or FormatRecord.
 */
#include "files/monthly/budget/PersonsOrgan.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/OrganType.h"
#include "engine/RecordLayout.h"
#include "shell/Settings.h"

#include <array>

namespace girn {

namespace {

// Layout of PESSOA record 10, in file order. tipoCadastro is '1' for a registration and '2' for a
// change, and only a change fills justificativaAlteracao.
constexpr std::array<FieldSpec, 6> kPessoa10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"tipoDocumento", u"TF", 1},
    {u"nroDocumento", u"ST", 14},
    {u"nomRazaoSocial", u"ST", 120},
    {u"tipoCadastro", u"TF", 1},
    {u"justificativaAlteracao", u"ST", 1},
}};

// Layout of ORGAO record 10, written once per entity row.
constexpr std::array<FieldSpec, 7> kOrgao10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"tipoOrgao", u"TF", 2},
    {u"cnpjOrgao", u"ST", 14},
    {u"tipoDocumentoFornSoftware", u"TF", 1},
    {u"nroDocumentoFornSoftware", u"ST", 14},
    {u"versaoSoftware", u"ST", 50},
}};

// Layout of ORGAO record 11, written once per responsible person. The two 8-wide date fields take
// the digits of the month's bounds.
constexpr std::array<FieldSpec, 11> kOrgao11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"tipoResponsavel", u"TF", 2},
    {u"cartIdentidade", u"ST", 10},
    {u"orgEmissorCi", u"ST", 10},
    {u"cpf", u"ST", 11},
    {u"crcContador", u"ST", 11},
    {u"ufCrcContador", u"ST", 2},
    {u"cargoOrdDespDeleg", u"ST", 50},
    {u"dtInicio", u"ST", 8},
    {u"dtFinal", u"ST", 8},
    {u"email", u"ST", 50},
}};

// One select of PESSOA: the suppliers registered (kind '1') or changed
// (kind '2') in the month. A company or person is named by the first
// supplier with the same document, any other creditor by its own code.
QString personsSelect(const QString &kind, const QString &dateColumn) {
  // kind is spliced in as a literal. dateColumn is appended after the WHERE and carries two
  // placeholders, so each call adds two parameters. CodTip '02' becomes document type '1' (checked
  // as a CPF below), '01' becomes '2' (checked as a CNPJ), and '03' becomes '3' with the creditor
  // code as its number.
  return QStringLiteral("SELECT DISTINCT   '") + kind +
         QStringLiteral("' AS TipoCadastro,   "
                        "CASE WHEN df.CodTip = '02' THEN '1' "
                        "WHEN df.CodTip = '01' THEN '2' "
                        "ELSE '3' END AS TipoDocumento,   "
                        "CASE WHEN df.CodTip IN ('02','01') THEN df.Insmf "
                        "ELSE CAST(df.codif AS VARCHAR(18)) END AS NroDocumento,   "
                        "CASE WHEN df.CodTip IN ('01','02') "
                        "THEN (SELECT FIRST 1 x.Nome FROM DESFOR x WHERE x.Insmf = df.Insmf) "
                        "ELSE (SELECT FIRST 1 x.Nome FROM DESFOR x WHERE x.CodIf = df.CodIf) END AS Nome "
                        "FROM DESFOR AS DF "
                        "WHERE DF.CodTip IN ( '01','02','03' ) ") +
         dateColumn;
}

// A responsible person's kind as stored, its type code in the file and the
// label its messages use.
struct PersonKind {
  // Matched against the trimmed TIPO_RELAT of each responsible person.
  const char16_t *stored;
  // Goes into tipoResponsavel of record 11.
  const char16_t *code;
  // Prefix of every problem message about a person of this kind.
  const char16_t *label;
};

// The index into this array is also the index into the present flags and into kMissingOrder.
constexpr std::array<PersonKind, 4> kKinds = {{
    {u"GESTOR", u"01", u"RESPONSÁVEL GESTOR"},
    {u"CONTADOR", u"02", u"RESPONSÁVEL CONTADOR"},
    {u"CONTROLE INTERNO", u"03", u"RESPONSÁVEL CONTROLE INTERNO"},
    {u"ORDENADOR", u"04", u"RESPONSÁVEL ORDENADOR"},
}};

// The order in which missing kinds are reported: authoriser, accountant,
// internal control, manager.
constexpr std::array<int, 4> kMissingOrder = {3, 1, 2, 0};

} // namespace

// The parameters are bound first, last, first, last to fill the two placeholders of each select.
// ORDER BY 3,2,1 sorts by number, then document type, then kind, so for one supplier kind '1'
// comes before '2'.
void AcompMens_PESSOA(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const Value first = Value::date(v.monthStartDate());
  const Value last = Value::date(v.monthEndDate());
  // A supplier both registered and changed in the month comes twice; the
  // registration first.
  Dataset persons = run.OpenQuery(
      personsSelect(QStringLiteral("1"), QStringLiteral("AND (DF.DtCad BETWEEN ? AND ?) ")) +
          QStringLiteral("UNION ") +
          personsSelect(QStringLiteral("2"), QStringLiteral("   AND (DF.Dt_Alterar BETWEEN ? AND ?) ")) +
          QStringLiteral("ORDER BY 3,2,1"),
      {first, last, first, last});
  run.setPartialTotal(persons.rowCount());
  file.setRecordCount(persons.rowCount());
  // With no rows, only the no-data record is written.
  if (persons.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  // Built once from the layout and the dataset, then fed one list of name/value pairs per row.
  const RecordFormatter record(kPessoa10, persons);
  for (; !persons.eof(); run.NextRecord(persons)) {
    const QString documentType = persons.text(u"TipoDocumento");
    // Punctuation is stripped before the check digits are tested and before the number is written.
    const QString number = DigitsOnly(persons.text(u"NroDocumento"));
    // The court refuses a document with wrong check digits; such a supplier
    // is left out without a word, as the court's own check would find it.
    const bool valid = (documentType == u"1" && IsValidCpf(number)) ||
                       (documentType == u"2" && IsValidCnpj(number)) || documentType == u"3";
    if (!valid)
      continue;
    const QString kind = persons.text(u"TipoCadastro");
    file.WriteLine(record.format(
        {{u"tipoRegistro", u"10"},
         {u"tipoDocumento", documentType},
         {u"nroDocumento", number},
         {u"nomRazaoSocial", UpperAscii(RemoveLineBreaks(StripAccents(persons.text(u"Nome"))))},
         {u"tipoCadastro", kind},
         {u"justificativaAlteracao", kind == u"2" ? QStringLiteral("ATUALIZACAO") : QString()}}));
  }
}

void AcompMens_ORGAO(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Selects the entity by the run's entity code.
  Dataset entities = run.OpenQuery(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"),
                                   {Value::integer(v.entityCode)});
  run.setPartialTotal(entities.rowCount());
  file.setRecordCount(entities.rowCount());
  // Unlike PESSOA, an empty result writes no no-data record, so the file gets no lines.
  if (entities.isEmpty())
    return;

  // Computed once from the first row, before the loop starts.
  const QString organType = OrganTypeCode(run, entities.text(u"TIPO"), entities.text(u"NOME"));
  // The run's supplier CNPJ is preferred; only when it is empty are the program settings used.
  const QString supplierCnpj =
      run.supplierCnpj().isEmpty() ? ProgramSettings().supplierCnpj : run.supplierCnpj();
  const QString notInformed = QStringLiteral("NÃO INFORMADO.");
  const QString registersRemedy = QStringLiteral("SICOM > Configurações > Responsáveis");

  for (; !entities.eof(); run.NextRecord(entities)) {
    const QString name = entities.text(u"NOME");
    const QString entity = entities.text(u"EMPRESA");
    const QString entityRemedy =
        QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA ENTIDADE. ENTIDADE:  ") + name;
    // A value of blanks passes: only a value without any character is missing.
    const std::pair<const char16_t *, QString> entityChecks[] = {
        {u"CEP", DigitsOnly(entities.text(u"cep"))}, {u"TELEFONE", DigitsOnly(entities.text(u"fone"))},
        {u"ENDEREÇO", entities.text(u"ENDERECO")},   {u"BAIRRO", entities.text(u"bairro")},
        {u"EMAIL", entities.text(u"email_empresa")},
    };
    // Each empty entity value is logged separately, and record 10 below is still written.
    for (const auto &[label, value] : entityChecks)
      if (value.isEmpty())
        run.LogProblem(QString::fromUtf16(label), notInformed, entityRemedy);

    file.WriteLine(FormatRecord(kOrgao10, {{u"tipoRegistro", u"10"},
                                           {u"codOrgao", v.organCode},
                                           {u"tipoOrgao", organType},
                                           {u"cnpjOrgao", DigitsOnly(entities.text(u"CGC"))},
                                           {u"tipoDocumentoFornSoftware", u"2"},
                                           {u"nroDocumentoFornSoftware", supplierCnpj},
                                           {u"versaoSoftware", u"8.21.16.50"}}));

    // Fetches this entity's responsible persons, limited to the four kinds in kKinds.
    Dataset persons = run.OpenQuery(
        QStringLiteral("SELECT DISTINCT   * FROM   RESPONSAVEIS WHERE   EMPRESA = ?  and TIPO_RELAT IN "
                       "('CONTADOR','GESTOR','ORDENADOR','CONTROLE INTERNO','ORDENADOR') "),
        {entities.field(u"EMPRESA")});
    // With no persons, the entity is logged and the loop moves on, so the missing-kind reports at
    // the end are skipped for it.
    if (persons.isEmpty()) {
      run.LogProblem(QStringLiteral("Responsaveis"),
                     QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: ") + entity,
                     registersRemedy);
      continue;
    }

    const QString personRemedy =
        QStringLiteral("INFORMAR EM CONFIGURAÇÕES - RESPONSÁVEIS. ENTIDADE:  ") + name;
    // Indexed like kKinds and set when a person's stored kind matches.
    bool present[kKinds.size()] = {};
    for (; !persons.eof(); persons.next()) {
      const QString storedCpf = persons.text(u"cpf");
      const QString personName = persons.text(u"nome").left(50);
      // Truncation comes before the digits are taken. For example, an RG of "12.345.678-9" becomes
      // "12.345.678" and then "12345678".
      const QString identity = DigitsOnly(persons.text(u"rg").left(10));
      const QString issuer = persons.text(u"ORGAO_EXP").left(10);
      const QString cpf = DigitsOnly(storedCpf);
      // The court asks for the mandate; the month's bounds stand for it.
      const QString start = DigitsOnly(v.monthStart);
      const QString end = DigitsOnly(v.monthEnd);
      const QString address = persons.text(u"ENDERECO").left(75);
      const QString district = persons.text(u"BAIRRO").left(50);
      // The area code and number are joined before ZeroFillDigits is applied with width 10.
      const QString phone = ZeroFillDigits(persons.text(u"DDDFONE") + persons.text(u"FONE"), 10);
      const QString email = persons.text(u"email").left(50);
      const QString postcode = DigitsOnly(persons.text(u"cep"));
      QString crc, crcState, post, code, label;

      const QString stored = persons.text(u"TIPO_RELAT").trimmed();
      // Stored kinds are distinct, so at most one entry matches. If none matches, code and label
      // stay empty.
      for (std::size_t k = 0; k < kKinds.size(); ++k) {
        if (stored != QStringView(kKinds[k].stored))
          continue;
        code = QString::fromUtf16(kKinds[k].code);
        label = QString::fromUtf16(kKinds[k].label);
        present[k] = true;
      }
      // Only the accountant fills CRC and its state, and only the authoriser fills the post. Every
      // other kind leaves these record fields empty.
      if (stored == u"CONTADOR") {
        crc = persons.text(u"crc").left(11);
        crcState = persons.text(u"UF_CRC");
        if (crc.isEmpty())
          run.LogProblem(QStringLiteral("CRC DO ") + label, notInformed, personRemedy);
        if (crcState.isEmpty())
          run.LogProblem(QStringLiteral("UF DO CRC DO ") + label, notInformed, personRemedy);
      } else if (stored == u"ORDENADOR") {
        post = persons.text(u"CARGO");
        if (post.isEmpty())
          run.LogProblem(QStringLiteral("CARGO DO ") + label, notInformed, personRemedy);
      }

      // Name, address, district, telephone and postcode are not in the
      // record, but the court's register of persons needs them.
      const std::pair<QString, const QString &> personChecks[] = {
          {QStringLiteral("NOME DO ") + label + QStringLiteral(" DO ORGÃO"), personName},
          {QStringLiteral("RG DO ") + label, identity},
          {QStringLiteral("ORGÃO EMISSOR DO RG DO ") + label, issuer},
          {QStringLiteral("CPF DO ") + label, cpf},
          {QStringLiteral("INÍCIO DO MANDATO DO ") + label, start},
          {QStringLiteral("FIM DO MANDATO DO ") + label, end},
          {QStringLiteral("ENDEREÇO DO ") + label, address},
          {QStringLiteral("BAIRRO DO ") + label, district},
          {QStringLiteral("TELEFONE DO ") + label, phone},
          {QStringLiteral("EMAIL DO ") + label, email},
          {QStringLiteral("CEP DO ") + label, postcode},
      };
      // Each empty value is logged with its own label, which names the person's kind.
      for (const auto &[checkLabel, value] : personChecks)
        if (value.isEmpty())
          run.LogProblem(checkLabel, notInformed, personRemedy);

      // The person must also be a registered creditor, found by the CPF as
      // the register holds it.
      const Dataset creditor = run.OpenQuery(QStringLiteral("SELECT INSMF FROM DESFOR WHERE INSMF = ? "),
                                             {Value::text(storedCpf)});
      if (creditor.isEmpty())
        run.LogProblem(
            QStringLiteral("CPF do Responsável: ") + storedCpf, QStringLiteral("CADASTRAR NO SISTEMA"),
            QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CAD. FORNECEDOR "));

      // Written even when problems were logged for this person.
      file.WriteLine(FormatRecord(kOrgao11, {{u"tipoRegistro", u"11"},
                                             {u"tipoResponsavel", code},
                                             {u"cartIdentidade", identity},
                                             {u"orgEmissorCi", issuer},
                                             {u"cpf", cpf},
                                             {u"crcContador", crc},
                                             {u"ufCrcContador", crcState},
                                             {u"cargoOrdDespDeleg", post},
                                             {u"dtInicio", start},
                                             {u"dtFinal", end},
                                             {u"email", email}}));
    }

    // After all persons are read, each kind never seen is logged in kMissingOrder order:
    // authoriser, accountant, internal control, manager.
    for (int k : kMissingOrder)
      if (!present[k])
        run.LogProblem(QString::fromUtf16(kKinds[static_cast<std::size_t>(k)].label),
                       QStringLiteral("NÃO FOI CADASTRADO. Empresa: ") + entity, registersRemedy);
  }
}

void AcompMens_CONSOR(GenerationRun &run, OutputFile &file) {
  // The suite keeps no consortia: the file always says there is none.
  const Dataset clients = run.OpenQuery(QStringLiteral(" select * from CadCli where cgc = '1' "));
  run.setPartialTotal(clients.rowCount());
  file.setRecordCount(clients.rowCount());
  // Rows, if any, produce no lines; only an empty result writes the no-data record.
  if (clients.isEmpty())
    file.WriteNoDataRecord();
}

} // namespace girn
