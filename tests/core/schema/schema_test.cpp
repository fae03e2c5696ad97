// The stand-in accounting database must carry every table, column, view,
// procedure and sequence that the remittance files and the registers read
// or write. The statements below are those reads and writes as the
// generators build them, with a run's values spliced in (entity 1, March
// 2016); each must prepare and run against the template database without a
// database error. The behaviour of the views, procedures and triggers that
// stand in for the suite's own is checked after them.
#include "data/Errors.h"
#include "db/Firebird.h"
#include "db/SqlScript.h"
#include "support/TestDb.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace girn;

namespace {

// Pairs a statement with a label. kStatements holds one per statement, and the parameterized suite
// runs each against the shared month-of-activity database.
struct SuiteStatement {
  // The label also becomes the last part of the test name through the instantiation's name
  // generator. It must therefore be unique among the entries and made only of letters, digits and
  // underscores, as GoogleTest requires of parameter names.
  const char *name; // the SICOM file (or window) that runs it
  // Raw statement text, run exactly as written. It starts with a newline from the raw literal,
  // which returnsRows trims before looking at the first keyword.
  const char *sql;
};

// GoogleTest prints a failing parameter with operator<<. Without this overload it would dump the
// struct's bytes; with it a failure shows just the label, such as ABERLIC.
std::ostream &operator<<(std::ostream &out, const SuiteStatement &s) {
  return out << s.name;
}

// A few rows along the chain entity - allocation - commitment - settlement -
// payment - bank account, and a homologated procurement, so that the joins
// and conversions of the statements are evaluated on real rows.
const char *const kMonthOfActivity = R"(
INSERT INTO CADCLI (MEXER, CLNT1, HABITANTES, CGC, EST, EMPRESA, PCASP) VALUES ('2016', 'MUNICIPIO DE TESTE', 12000, '18.000.000/0001-00', 'MG', 1, 'S');
INSERT INTO CONFIG_GIRN (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'RESP_LIQ', 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, CODIGO_ORG, COD_UNID, CONTEMPLA_MG, PERC_MG) VALUES (1, 'PREFEITURA MUNICIPAL', '18.000.000/0001-00', 1, 1, '02', 1, '1-SIM', 25);
INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CPF, TIPO_RELAT) VALUES (1, 1, 'JOAO TESOUREIRO', '123.456.789-09', 'TESOUREIRO');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR, CEPCI, UF) VALUES (15, 'FORNECEDOR LTDA', '01', '11.222.333/0001-81', '2016-03-10', '2016-03-20', 'BELO HORIZONTE', 'MG');
INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (1, 1, '2016-01-01', '2016-12-31', '2', '123.456.789-09');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '01', '01', 'GABINETE', '0201010', 1);
INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, NOME, TIPO_CAT) VALUES ('3', '3', '90', '30', '01', '3.3.90.30.01', 'MATERIAL DE CONSUMO', 'A');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC) VALUES (25, 1, '02', '01', '01', '0201010', '04', '122', '0002', '2001', '3', '3', '90', '30', '01', '1', '00', 12000);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, FONGRUPO, FONCODIGO, CREDITO, BALCO, DOTAC, FUNDO) VALUES (25, 1, 'N', '02', '01', '01', '0201010', '04', '122', '0002', '2001', '04.122.0002.2001.0000', '3', '3', '90', '30', '01', '3.3.90.30.01', '1', '00', 'OR', '333903', 12000, '1');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU, FUNDLEGAL, PROCLIC, NUMLIC) VALUES (100, '123', '2016-03-15', 'OR', 500, 25, '3', '3', '90', '30', '01', '3.3.90.30.01', 15, 'MATERIAL DE EXPEDIENTE', 'LICITAÇÃO', '000012/16', 7);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (100, 1, '2016-03-16', 500, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VAPAG, DTPAG) VALUES (100, 2, 1, '2016-03-20', 500, '2016-03-20');
INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR) VALUES ('4521', '1', 100, 1, '2016-03-14', '2016-04-14', 500);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, COMP, DATAE, DTPAG, VALOR, PRODU) VALUES (40, 401, 'S', '2016-03-20', '2016-03-20', 500, 'PAGAMENTO');
INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (40, 100, 2);
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, DTLAN, FONGRUPO, FONCODIGO) VALUES ('1001', '10010', 1, '001', '1234', '311120', 'BANCO DO BRASIL MOVIMENTO', '2016-03-01', '1', '00');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (40, 401, '2016-03-20', 100, '123', 2, 1, '1001', 500, 0, '850001', '2');
INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1112020000000', '11120200', 'IPTU');
INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (3, '1112020000000', '11120200', 1, 'N', '1', '00');
INSERT INTO ORDCRE (ORDCRE, DTLAN, CONTA, VALOR) VALUES (7, '2016-03-05', '1001', 800);
INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (3, 7, '1001', '2016-03-05', '2016-03-05 09:30:00', 800, 'IPTU');
INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT, ORDCRE) VALUES (1, '1001', '2016-03-05', 'IPTU', 800, 0, 7);
INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT, ORDPG, CHEQN) VALUES (2, '1001', '2016-03-20', 'PAGAMENTO', 0, 500, 401, '850001');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE) VALUES ('00001', 'PAPEL A4', 'CX', '2016-03-02 10:00:00');
INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('CX', 'CAIXA', 'CAIXA');
INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, NUMPRO, REGISTROPRECO, DATAE, DTREAL, DTHOM, DISCR7, DISCR, PRAZOEX, DISCR9, MICROEMPRESA) VALUES (7, '000012/16', 1, '3', 'PREGÃO PRESENCIAL', '5/2016', 'N', '2016-02-10', '2016-03-01', '2016-03-05', 'Menor Preco GLOBAL', 'AQUISICAO DE PAPEL', '12', 'MENSAL', '1');
INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, PROCLIC) VALUES (7, 7, '000012/16');
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, LOTELIC, QUAN1, VAMED1, FICHA) VALUES (7, 1, 1, '00001', 'LOTE0001', 100, 25.5, 25);
INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM, QUAN1, VAUN1) VALUES (7, 1, '00001', 15, 1, 1, '1', 100, 24);
INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF) VALUES (7, 1, 15, 1, '1', 24);
INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) VALUES (7, 1, 15, 1, 1, 'LOTE0001');
INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, ELEMENTO, DESDOBRO, VALOR) VALUES (7, 25, '30', '01', 2550);
INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (7, 15, 'MENOR PRECO');
INSERT INTO CONPLA_TCE (BALCO, NOME, ESPECIFIC, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('111110100', 'CAIXA', '(18) FONTE DE RECURSOS', 'A', 'F');
INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES ('111110100', 1, '03', 100, 800, 500, 400);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, FONGRUPO, FONCODIGO, VINGRUPO, ANO_RESTO, CONTA) VALUES (1, '111110100', '2016-03-05', '2', 800, 0, '0201010', '1', '100', '000', '2016', '1001');
)";

// Each entry becomes one instance of RunWithoutDatabaseError. Entries starting with SELECT or WITH
// are read with query(). The UPDATE, DELETE and EXECUTE BLOCK entries go through execute(), for
// example DSP_update, REC_update, PREP_fix_descon, PREP_dup_update, BALANCETE_delete,
// ENTITY_settings_update and FORECASTS_items. They change the one database that every instance
// shares. The only check is that no DatabaseError is raised, so a statement that returns no rows
// passes too.
const SuiteStatement kStatements[] = {
    {"RUN_entity_box", R"(
SELECT Nome,
  CodAudesp,
  Codigo_Org,
  Cod_Unid
FROM TabEmpresa
WHERE empresa = 1
)"},
    {"IDE_planning", R"(
select *
from tabempresa
where empresa = 1
)"},
    {"IDE_cadcli", R"(
select *
from cadcli
)"},
    {"PARAM_lookup", R"(
SELECT A.*
FROM CONFIG_GIRN A
WHERE A.modulo = 'CONTAS'
  AND A.parametro = 'RESP_LIQ'
)"},
    {"STORED_dataset", R"(
select *
from XMLFORFILES
where NOMEARQUIVO = 'BO_ANEXO12_REC.XML'
)"},
    {"ORGAO_planning", R"(
SELECT R.CPF as CPFRESP,
  T.*
FROM TABEMPRESA T
  LEFT JOIN Responsaveis R on R.Empresa = T.Empresa
  AND R.TIPO_RELAT = 'GESTOR'
)"},
    {"LPP", R"(
SELECT A.*,
  (select first 1 b.LEI from ppa_cadastro b where b.modulo = 'ALT' and b.tipo_lanc = 'AL' order
      by a.lei desc ) as nroLeiAlteracao,
  (select first 1 b.DTLEI from ppa_cadastro b where b.modulo = 'ALT' and b.tipo_lanc = 'AL'
      order by a.lei desc ) as dataLeiAlteracao,
  (select first 1 b.DTPUBL from ppa_cadastro b where b.modulo = 'ALT' and b.tipo_lanc = 'AL'
      order by a.lei desc ) as dataPubLeiAlt
FROM PPA_CADASTRO A
WHERE A.TIPO_LANC = 'NV'
  AND A.MODULO = 'PPA'
order by 1,3
)"},
    {"LOA", R"(
SELECT PO.*,
  case when PO.dotacao = 'E' then '1' else '2' end as discriDespLOA,
  '1' as tipoAutorizacao
FROM PARAMORC PO
)"},
    {"LDO", R"(
SELECT CAST(SUBSTRING(A.LEI FROM 1 FOR 6) AS VARCHAR(6)) as nroLDO,
  A.DTLEI AS dataLDO,
  A.DTPUBL AS dataPubLDO,
  (select first 1 b.LEI from ppa_cadastro b where b.modulo = 'ALT' and b.tipo_lanc = 'AL' order
      by a.lei desc ) as nroLeiAlteracao,
  (select first 1 b.DTLEI from ppa_cadastro b where b.modulo = 'ALT' and b.tipo_lanc = 'AL'
      order by a.lei desc ) as dataLeiAlteracao,
  (select first 1 b.DTPUBL from ppa_cadastro b where b.modulo = 'ALT' and b.tipo_lanc = 'AL'
      order by a.lei desc ) as dataPubLeiAlt
FROM ppa_cadastro A
WHERE A.MODULO in('LDO','ALT')
  AND A.TIPO_LANC = 'NV'
)"},
    {"UOC", R"(
select distinct t.poder,
  t.orgao,
  t.unidade,
  t.nome,
  t.codlo,
  t.codaudesp as IdFundo,
  te.empresa,
  te.codaudesp
from tabunidade t
  left join desdis dd on (dd.poder = t.poder and t.orgao = dd.orgao and t.unidade = dd.unidade)
  left join tabempresa te on (te.empresa=dd.empresa)
where te.empresa is not null
  and dd.extra = 'N'
order by 1,2,3
)"},
    {"PRO", R"(
select A.PROGRAMA AS CODPROGRAMA,
  CAST(SUBSTRING(A.nomeprograma FROM 1 FOR 50) AS VARCHAR(50)) AS NOMEPROGRAMA,
  (SELECT CAST(SUBSTRING(H.OBJETIVO FROM 1 FOR 230) AS VARCHAR(230)) FROM TABPROGRAMA H WHERE
      H.PROGRAMA = A.PROGRAMA) AS OBJETIVO,
  Sum(Coalesce(a.ano1_final, 0)) AS TOTRECURSOS1ANO,
  Sum(Coalesce(a.ano2_final, 0)) AS TOTRECURSOS2ANO,
  Sum(Coalesce(a.ano3_final, 0)) AS TOTRECURSOS3ANO,
  Sum(Coalesce(a.ano4_final, 0)) AS TOTRECURSOS4ANO
from ppa_lista_acoes('A','01.01.2016') A
  INNER JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA
  INNER JOIN TABPROJATIV E ON E.PROJATIV = A.PROJATIV
  LEFT JOIN CADUNIMEDIDA F ON F.SIGLA = E.UNIDADE
GROUP BY 1,2,3
ORDER BY 1,2,3
)"},
    {"AMP_actions", R"(
SELECT '2' AS possuiSubAcao,
  tpa.projativ as idAcao,
  substring(tpa.nome from 1 for 100) as descAcao,
  substring(tpa.nome from 1 for 230) as finalidadeAcao,
  substring(tpa.INDICADOR from 1 for 50) as produto,
  substring(tpa.UNIDADE from 1 for 15) as unidademedida
FROM tabprojativ tpa
group by 1,2,3,4,5,6
)"},
    {"AMP_lines", R"(
SELECT te.CODAUDESP AS CodigoORGAO,
  pa.PODER || '0' ||pa.UNIDADE as codunidade,
  pa.FUNCAO as codfuncao,
  pa.SUBFUNCAO as codsubfuncao,
  tp.programa as codprograma,
  ' ' as idSubAcao,
  coalesce(sum(pa.meta1),0) as meta1ano,
  coalesce(sum(pa.META2),0) as meta2ano,
  coalesce(sum(pa.meta3),0) as meta3ano,
  coalesce(sum(pa.META4),0) as meta4ano,
  coalesce(sum(pa.ano1),0) as recursos1ano,
  coalesce(sum(pa.ano2),0) as recursos2ano,
  coalesce(sum(pa.ano3),0) as recursos3ano,
  coalesce(sum(pa.ano4),0) as recursos4ano
FROM PPA_ACOES pa
  left join TABEMPRESA te on (te.empresa = pa.empresa)
  left join ppa_programa tp on (TP.CODPROG = pa.CODPROG)
where pa.PROJATIV = '2001'group by 1,2,3,4,5,6
)"},
    {"DSP_keys", R"(
SELECT DISTINCT ds.PODER||ds.ORGAO||ds.UNIDADE||ds.FUNCAO||ds.SUBFUNCAO||ds.PROGRAMA||ds.PROJATIV|| substring(tc.catec from 1 for 1)|| substring(tc.catec from 3 for 1)|| substring(tc.catec from 5 for 2)|| substring(tc.catec from 8 for 2) AS despesa,
  ds.ficha
FROM DESORC ds
  LEFT JOIN tabcatec tc on (ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and
      ds.MODALIDADE=tc.MODALIDADE and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro )
  LEFT JOIN TABEMPRESA te on (te.empresa=DS.empresa)
ORDER BY 1
)"},
    {"DSP_update", R"(
update desorc ds set ds.cod_relacionamento_tce = (select first 1 r.cod from relacionamento_tce_i
      r where ds.PODER||ds.ORGAO||ds.UNIDADE||ds.FUNCAO||ds.SUBFUNCAO||ds.PROGRAMA||ds.PROJATIV|| (select substring(tc.catec from 1 for 1)|| substring(tc.catec from 3 for 1)|| substring(tc.catec from 5 for 2)|| substring(tc.catec from 8 for 2) from tabcatec tc where ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and ds.MODALIDADE=tc.MODALIDADE and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro ) = r.despesa )
)"},
    {"DSP", R"(
SELECT ds.cod_relacionamento_tce AS CODDESPESA,
  te.CODAUDESP AS CodigoORGAO,
  DS.PODER || '0' ||DS.ORGAO as codunidade,
  DS.FUNCAO AS CODFUNCAO,
  DS.SUBFUNCAO AS CODSUBFUNCAO,
  DS.PROGRAMA AS CODPROGRAMA,
  DS.PROJATIV AS IDACAO,
  substring(tc.catec from 1 for 1)|| substring(tc.catec from 3 for 1)|| substring(tc.catec from
      5 for 2)|| substring(tc.catec from 8 for 2) as naturezaDespesa,
  cast(COALESCE(SUM(DS.DOTAC),0) as numeric(14,2)) AS VLTOTALRECURSO
FROM DESORC DS
  left join tabcatec tc on (ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and
      ds.MODALIDADE=tc.MODALIDADE and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro )
  left join TABEMPRESA te on (te.empresa=DS.empresa)
  left join relacionamento_tce_i rt on (rt.cod=ds.cod_relacionamento_tce and rt.despesa is not
      null)
GROUP BY 1,2,3,4,5,6,7,8
)"},
    {"DSP_sources", R"(
select ds.cod_relacionamento_tce as coddespesa1,
  ds.fongrupo || ds.fonCodigo as codfonterecursos,
  coalesce(sum(ds.dotac),0) as valorfonte
from DESORC ds
group by 1,2
)"},
    {"REC_keys", R"(
select distinct rt.CODRE_ORIGEM as receita,
  rc.ficha
from recorc rc
  INNER JOIN RECTAB RT ON RT.CODRE = RC.CODRE
  left join recdis rd on (rd.codre=rc.codre)
order by 1
)"},
    {"REC_update", R"(
update recorc rc set rc.cod_relacionamento_tce = (select r.cod from relacionamento_tce_i r where
      rc.codre in (select rr.codre from recdis rr where rr.cod_tce= r.receita))
)"},
    {"REC_planning", R"(
SELECT TE.CODAUDESP AS CodigoORGAO,
  RT.CODRE_ORIGEM AS CODRECEITA,
  case when RT.CODRE_ORIGEM like '9%' then substring(RT.CODRE_ORIGEM from 3 for 8) else
      RT.CODRE_ORIGEM end as rubrica,
  case when rc.codre like '91%' then '91' when rc.codre like '92%' then '92' when rc.codre like
      '93%' then '93' when rc.codre like '95%' then '95' when rc.codre like '96%' then '96' when
      rc.codre like '97%' then '95' when rc.codre like '98%' then '98' when rc.codre like '99%'
      then '99' else '00' end as identificadordeducao,
  COALESCE(SUM(RC.TOTOR),0) AS VLPREVISTO
FROM RECORC RC
  left join TABEMPRESA te on (te.empresa=RC.empresa)
  LEFT JOIN RECTAB RT ON (RC.CODRE=RT.CODRE)
  LEFT JOIN RECDIS RD ON(RD.FICHA=RC.FICHA)
  left join relacionamento_tce_i r on (r.receita=rc.codre and r.receita is not null)
GROUP BY 1,2,3,4
)"},
    {"REC_planning_sources", R"(
SELECT RT.CODRE_ORIGEM as codreceita,
  RC.fongrupo || RC.fonCodigo as codfonte,
  coalesce(sum(rc.totor),0) as valorfonte
from recorc rc
  INNER JOIN RECTAB RT ON (RC.CODRE=RT.CODRE)
group by 1,2
)"},
    {"MTFIS", R"(
SELECT COD,
  ANO,
  ESP,
  VCRRA,
  VCSTA,
  VPIBA,
  VCRRB,
  VCSTB,
  VPIBB,
  VCRRC,
  VCSTC,
  VPIBC,
  SQL,
  TOT
FROM LDO_META
)"},
    {"RFIS", R"(
SELECT cod,
  ano,
  desc1,
  vano1,
  desc2,
  vano2,
  sql,
  tot,
  tipo
from ldo_riscos
)"},
    {"MTBIARREC", R"(
select sum(P.vjaneiro)+sum(P.vfevereiro) as bim1 ,
  sum(P.vmarco)+sum(P.vabril) as bim2 ,
  sum(P.vmaio)+sum(P.vjunho) as bim3 ,
  sum(P.vjulho)+sum(P.vagosto) as bim4 ,
  sum(P.vsetembro)+sum(P.voutubro) as bim5 ,
  sum(P.vnovembro)+sum(P.vdezembro) as bim6
from prerec P
  left join recorc rc on (rc.codre=p.codre)
  left join tabempresa te on (te.empresa=rc.empresa)
)"},
    {"PERC", R"(
select Substring(contempla_MG from 1 for 1) as contemplaPerc,
  perc_mg as percentualEstabelecido
from tabEmpresa
where tipo = 1
)"},
    {"INCPRO", R"(
select pp.PROGRAMA AS CODPROGRAMA,
  substring(t.nome from 1 for 100) as nomePROGRAMA,
  cast(substring(t.objetivo from 1 FOR 230) as varchar(230)) as objetivo,
  c.anoini,
  c.anofim,
  c.lei,
  c.dtlei,
  c.dtpubl,
  cast(coalesce(sum(p.ano1),0) as numeric(14,2)) as ano1,
  cast(coalesce(sum(p.ano2),0) as numeric(14,2)) as ano2,
  cast(coalesce(sum(p.ano3),0) as numeric(14,2)) as ano3,
  cast(coalesce(sum(p.ano4),0) as numeric(14,2)) as ano4
from PPA_PROGRAMA pp
  left join TABPROGRAMA t on (pp.PROGRAMA = t.programa)
  left join ppa_metas p on (pp.CODPROG = p.CODPROG)
  left join ppa_cadastro c on (p.codlei = c.codlei)
  and c.modulo = 'PPA'
where pp.tipo_lanc = 'IN'
group by 1,2,3,4,5,6,7,8
union all
select pp.PROGRAMA AS CODPROGRAMA,
  substring(t.nome from 1 for 100) as nomePROGRAMA,
  cast(substring(t.objetivo from 1 FOR 230) as varchar(230)) as objetivo,
  c.anoini,
  c.anofim,
  c.lei,
  c.dtlei,
  c.dtpubl,
  cast(coalesce(sum(p.ano1),0) as numeric(14,2)) as ano1,
  cast(coalesce(sum(p.ano2),0) as numeric(14,2)) as ano2,
  cast(coalesce(sum(p.ano3),0) as numeric(14,2)) as ano3,
  cast(coalesce(sum(p.ano4),0) as numeric(14,2)) as ano4
from PPA_PROGRAMA pp
  inner join ppa_progalt pa on pp.codprog = pa.codprog
  left join TABPROGRAMA t on (pp.PROGRAMA = t.programa)
  left join ppa_metas p on (pp.CODPROG = p.CODPROG)
  left join ppa_cadastro c on (p.codlei = c.codlei)
  and c.modulo = 'PPA'
group by 1,2,3,4,5,6,7,8
)"},
    {"INCAMP", R"(
select A.PROGRAMA AS CODPROGRAMA,
  D.CODAUDESP AS CODORGAO,
  D.COD_UNID as CODUNIDADE,
  A.FUNCAO AS CODFUNCAO,
  A.SUBFUNCAO AS CODSUBFUNCAO,
  CAST(SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS VARCHAR(1)) AS NATUREZAACAO,
  CAST(SUBSTRING(A.PROJATIV FROM 2 FOR 4) AS VARCHAR(3)) AS NROPROJATIV,
  CASE WHEN A.FUNCAO IN ('08','09','10','77') THEN '2' ELSE '1' END AS ESFERAORCAMENTARIA,
  A.NOMEPROJATIV AS DESCACAODETALHADA,
  CAST(SUBSTRING(E.INDICADOR FROM 1 FOR 30) AS VARCHAR(30)) AS DESCACAOREDUZIDA,
  CAST(SUBSTRING(E.UNIDADE FROM 1 FOR 15) AS VARCHAR(15)) AS UNIDADEMEDIDA,
  Sum(Coalesce(a.meta1_final, 0)) AS METAS1ANO,
  Sum(Coalesce(a.meta2_final, 0)) AS METAS2ANO,
  Sum(Coalesce(a.meta3_final, 0)) AS METAS3ANO,
  Sum(Coalesce(a.meta4_final, 0)) AS METAS4ANO,
  Sum(Coalesce(a.ano1_final, 0)) AS RECURSOS1ANO,
  Sum(Coalesce(a.ano2_final, 0)) AS RECURSOS2ANO,
  Sum(Coalesce(a.ano3_final, 0)) AS RECURSOS3ANO,
  Sum(Coalesce(a.ano4_final, 0)) AS RECURSOS4ANO
from ppa_lista_acoes('A','01.01.2016') A
  INNER JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA
  INNER JOIN TABPROJATIV E ON E.PROJATIV = A.PROJATIV
WHERE A.PROGRAMA IN ( SELECT pp.PROGRAMA FROM PPA_PROGRAMA pp WHERE pp.tipo_lanc = 'IN' )
GROUP BY 1,2,3,4,5,6,7,8,9,10,11
ORDER BY 1,2,3,4,5,6,7
)"},
    {"IUOC", R"(
with recursive TabNovaUnidade as (select distinct a.Poder, a.Orgao, a.Unidade from desdis a
      where a.Extra = 'N' and a.Poder || a.Orgao || a.Unidade not in (select o.Poder || o.orgao
      || o.Unidade from DesOrc o))
select distinct t.poder,
  t.orgao,
  t.unidade,
  t.nome,
  t.codlo,
  te.empresa,
  te.codaudesp
from tabunidade t
  inner join desdis dd on (dd.poder = t.poder and dd.orgao = t.orgao and dd.unidade = t.unidade)
  inner join tabempresa te on (te.empresa = dd.empresa)
  inner join TabNovaUnidade n on (n.poder = t.poder and n.orgao = t.orgao and n.unidade =
      t.unidade)
where te.empresa is not null
order by 1,2,3
)"},
    {"PESSOA", R"(
SELECT DISTINCT '1' AS TipoCadastro,
  CASE WHEN df.CodTip = '02' THEN '1' WHEN df.CodTip = '01' THEN '2' ELSE '3' END AS
      TipoDocumento,
  CASE WHEN df.CodTip IN ('02','01') THEN df.Insmf ELSE df.codif END AS NroDocumento,
  CASE WHEN df.CodTip IN ('01','02') THEN (SELECT FIRST 1 x.Nome FROM DESFOR x WHERE x.Insmf =
      df.Insmf) ELSE (SELECT FIRST 1 y.Nome FROM DESFOR y WHERE y.CodIf = df.CodIf) END AS Nome
FROM DESFOR AS DF
WHERE DF.CodTip IN ( '01','02','03' )
  AND (DF.DtCad BETWEEN '01.03.2016' AND '31.03.2016')
UNION
SELECT DISTINCT '2' AS TipoCadastro,
  CASE WHEN df.CodTip = '02' THEN '1' WHEN df.CodTip = '01' THEN '2' ELSE '3' END AS
      TipoDocumento,
  CASE WHEN df.CodTip IN ('02','01') THEN df.Insmf ELSE df.codif END AS NroDocumento,
  CASE WHEN df.CodTip IN ('01','02') THEN (SELECT FIRST 1 x.Nome FROM DESFOR x WHERE x.Insmf =
      df.Insmf) ELSE (SELECT FIRST 1 y.Nome FROM DESFOR y WHERE y.CodIf = df.CodIf) END AS Nome
FROM DESFOR AS DF
WHERE DF.CodTip IN ( '01','02','03' )
  AND (DF.Dt_Alterar BETWEEN '01.03.2016' AND '31.03.2016')
ORDER BY 3,2
)"},
    {"ORGAO_persons", R"(
SELECT DISTINCT *
FROM RESPONSAVEIS
WHERE EMPRESA = 1
  and TIPO_RELAT IN ('CONTADOR','GESTOR','ORDENADOR','CONTROLE INTERNO','ORDENADOR')
)"},
    {"CONSOR", R"(
select *
from CadCli
where cgc = '1'
)"},
    {"PAREC", R"(
SELECT SUBSTRING( rd.cod_tce from 1 for 8 ) AS naturezaReceita,
  rt.nomre AS Especificacao,
  CASE WHEN rd.codre LIKE '9%' THEN '2' ELSE '1' END AS tipoAtualizacao,
  CASE WHEN rd.codre LIKE '91%' THEN '91' WHEN rd.codre LIKE '92%' THEN '92' WHEN rd.codre LIKE
      '93%' THEN '93' WHEN rd.codre LIKE '95%' THEN '95' WHEN rd.codre LIKE '96%' THEN '96' WHEN
      rd.codre LIKE '97%' THEN '95' WHEN rd.codre LIKE '98%' THEN '98' WHEN rd.codre LIKE '99%'
      THEN '99' ELSE '00' END AS IdentificadorDeducao,
  SUM( ra.valor ) AS vlAcrescidoReduzido
FROM recAlp ra
  INNER JOIN recdis rd ON rd.ficha = ra.ficha
  INNER JOIN rectab rt ON rt.CODRE = rd.CODRE
WHERE rd.Empresa = 1
  AND extract(year from ra.DtLan) = '2016'
  AND extract(month from ra.DtLan) = '03'
  AND ra.Valor > 0
GROUP BY 1,2,3,4
UNION ALL
SELECT SUBSTRING( rd.cod_tce from 1 for 8 ) AS naturezaReceita,
  rt.nomre AS Especificacao,
  CASE WHEN rd.codre LIKE '9%' THEN '1' ELSE '2' END AS tipoAtualizacao,
  CASE WHEN rd.codre LIKE '91%' THEN '91' WHEN rd.codre LIKE '92%' THEN '92' WHEN rd.codre LIKE
      '93%' THEN '93' WHEN rd.codre LIKE '95%' THEN '95' WHEN rd.codre LIKE '96%' THEN '96' WHEN
      rd.codre LIKE '97%' THEN '95' WHEN rd.codre LIKE '98%' THEN '98' WHEN rd.codre LIKE '99%'
      THEN '99' ELSE '00' END AS IdentificadorDeducao,
  sum( ra.valor*-1 ) AS vlAcrescidoReduzido
FROM recAlp ra
  INNER JOIN recdis rd ON rd.ficha = ra.ficha
  INNER JOIN rectab rt ON rt.CODRE = rd.CODRE
WHERE rd.Empresa = 1
  AND extract(year from ra.DtLan) = '2016'
  AND extract(month from ra.DtLan) = '03'
  AND ra.Valor < 0
GROUP BY 1,2,3,4
)"},
    {"PAREC_sources", R"(
WITH RECURSIVE TabReceita AS (SELECT SUBSTRING( rd.cod_tce from 1 for 8 ) AS naturezaReceita,
      CASE WHEN rd.codre LIKE '9%' THEN '2' ELSE '1' END AS tipoAtualizacao, CASE WHEN rd.codre
      LIKE '91%' THEN '91' WHEN rd.codre LIKE '97%' THEN '95' ELSE '00' END AS
      IdentificadorDeducao, rd.fongrupo || rd.fonCodigo AS codFonteRecursos, ra.valor AS
      vlAcrescidoReduzido FROM recAlp ra INNER JOIN recdis rd ON rd.ficha = ra.ficha INNER JOIN
      rectab rt ON rt.CODRE = rd.CODRE WHERE rd.Empresa = 1 AND extract(year from ra.DtLan) =
      '2016' AND extract(month from ra.DtLan) = '03' AND ra.Valor > 0 UNION ALL SELECT
      SUBSTRING( rd.cod_tce from 1 for 8 ) AS naturezaReceita, CASE WHEN rd.codre LIKE '9%' THEN
      '1' ELSE '2' END AS tipoAtualizacao, CASE WHEN rd.codre LIKE '91%' THEN '91' WHEN rd.codre
      LIKE '97%' THEN '95' ELSE '00' END AS IdentificadorDeducao, rd.fongrupo || rd.fonCodigo AS
      codFonteRecursos, ra.valor*-1 AS vlAcrescidoReduzido FROM recAlp ra INNER JOIN recdis rd
      ON rd.ficha = ra.ficha INNER JOIN rectab rt ON rt.CODRE = rd.CODRE WHERE rd.Empresa = 1
      AND extract(year from ra.DtLan) = '2016' AND extract(month from ra.DtLan) = '03' AND
      ra.Valor < 0)
SELECT naturezaReceita || tipoAtualizacao || IdentificadorDeducao AS codReduzido,
  codFonteRecursos,
  SUM( vlAcrescidoReduzido ) as vlFonte
FROM tabReceita
GROUP BY 1,2
)"},
    {"REC_monthly", R"(
SELECT RD.cod_tce AS Rubrica,
  RD2.cod_tce AS RubricaDeducao,
  SUM(RE.varec) AS VlArrecadadoMes
FROM Receit RE
  INNER JOIN RecDis RD on RD.ficha = RE.ficha
  LEFT JOIN RecDis RD2 ON RD2.ficha = RE.fichadeduz
WHERE RE.dtlan BETWEEN '01.03.2016'
  AND '31.03.2016'
  AND RD.extra = 'N'
  AND RD.EMPRESA = '1'
GROUP BY 1,2
)"},
    {"REC_monthly_names", R"(
SELECT DISTINCT RecDis.Cod_Tce,
  ( SELECT FIRST 1 UPPER(x.NomRe) FROM RecTab x WHERE SUBSTRING(x.CodRe FROM 1 FOR 10 ) =
      SUBSTRING(Recdis.CodRe FROM 1 FOR 10) ORDER BY x.NomRe) AS NOM_TCE
FROM RecDis
WHERE RecDis.Cod_Tce IS NOT NULL
  AND RecDis.Cod_Tce not like '9%'
UNION ALL
SELECT DISTINCT RecDis.Cod_Tce,
  ( SELECT FIRST 1 UPPER(x.NomRe) FROM RecTab x WHERE SUBSTRING(x.CodRe FROM 1 FOR 13 ) =
      SUBSTRING(Recdis.CodRe FROM 1 FOR 13) ORDER BY x.NomRe) AS NOM_TCE
FROM RecDis
WHERE RecDis.Cod_Tce IS NOT NULL
  AND RecDis.Cod_Tce like '9%'
ORDER BY 1
)"},
    {"ARC", R"(
SELECT '2' AS eDeducaoDeReceita,
  '' AS IdentificadorDeducao,
  RD.cod_tce AS naturezaReceitaEstornada,
  RT.nomre AS especificacaoEstornada,
  SUM(RE.varec) AS vlEstornado
FROM Receit RE
  INNER JOIN RecDis RD on RD.ficha = RE.ficha
  INNER JOIN RecTab RT on RT.codre = RD.codre
WHERE RE.dtlan BETWEEN '01.03.2016'
  AND '31.03.2016'
  AND RD.extra = 'N'
  AND RE.VaRec < 0
  AND RE.FichaDeduz is null
  AND RD.EMPRESA = '1'
GROUP BY 1,2,3,4
)"},
    {"ARC_sources", R"(
SELECT RD.cod_tce AS Rubrica,
  RD.fongrupo || RD.fonCodigo AS codFonteEstornada,
  SUM(RE.varec) AS vlEstornadoFonte
FROM Receit RE
  INNER JOIN RecDis RD on RD.ficha = RE.ficha
WHERE RE.dtlan BETWEEN '01.03.2016'
  AND '31.03.2016'
  AND RD.extra = 'N'
  AND RE.VaRec < 0
  AND RE.FichaDeduz is null
  AND RD.EMPRESA = '1'
GROUP BY 1,2
)"},
    {"LAO", R"(
select DISTINCT c.Lei as nroleialteracao,
  c.DtLei as dataleialteracao
from desald ds
  left join caddecreto c on (c.decreto=ds.decreto)
  left join DESDIS dd on (dd.ficha = ds.ficha)
where extract(month from ds.dtlan) = 03
  and extract(year from ds.dtlan) = (select mexer from cadcli)
  and dd.DOTAC <> 0
  and ds.IE <=5
  and ds.valor>0
UNION ALL
select DISTINCT c.Lei as nroleialteracao,
  c.DtLei as dataleialteracao
from desald ds
  left join caddecreto c on (c.decreto=ds.decreto)
  left join DESDIS dd on (dd.ficha = ds.ficha)
where extract(month from ds.dtlan) = 03
  and extract(year from ds.dtlan) = (select mexer from cadcli)
  and dd.DOTAC = 0
  and ds.IE <=5
  and ds.valor>0
UNION ALL
select DISTINCT c.Lei as nroleialteracao,
  c.DtLei as dataleialteracao
from desald ds
  left join caddecreto c on (c.decreto=ds.decreto)
  left join DESDIS dd on (dd.ficha = ds.ficha)
where extract(month from ds.dtlan) = 03
  and extract(year from ds.dtlan) = (select mexer from cadcli)
  and Ds.IE > 5
  and ds.valor > 0
)"},
    {"LAO_articles", R"(
select '1' as tipoleialteracao,
  c.Lei as nroleialteracao,
  c.DtLei as dataleialteracao,
  '0' as artigoleialteracao,
  C.HISTORICO as descricaoartigo,
  coalesce(sum(ds.valor),0) as vlautorizadoalteracao
from desald ds
  left join caddecreto c on (c.decreto=ds.decreto)
  left join DESDIS dd on (dd.ficha = ds.ficha)
where extract(month from ds.dtlan) = 03
  and extract(year from ds.dtlan) = (select mexer from cadcli)
  and dd.DOTAC <> 0
  and ds.IE <=5
  and ds.valor>0
GROUP BY 1,2,3,4,5
UNION ALL
select '2' as tipoleialteracao,
  c.Lei as nroleialteracao,
  c.DtLei as dataleialteracao,
  '0' as artigoleialteracao,
  C.HISTORICO as descricaoartigo,
  coalesce(sum(ds.valor),0) as vlautorizadoalteracao
from desald ds
  left join caddecreto c on (c.decreto=ds.decreto)
  left join DESDIS dd on (dd.ficha = ds.ficha)
where extract(month from ds.dtlan) = 03
  and extract(year from ds.dtlan) = (select mexer from cadcli)
  and dd.DOTAC = 0
  and ds.IE <=5
  and ds.valor>0
GROUP BY 1,2,3,4,5
UNION ALL
select '3' as tipoleialteracao,
  c.Lei as nroleialteracao,
  c.DtLei as dataleialteracao,
  '0' as artigoleialteracao,
  C.HISTORICO as descricaoartigo,
  coalesce(sum(ds.valor),0) as vlautorizadoalteracao
from desald ds
  left join caddecreto c on (c.decreto=ds.decreto)
  left join DESDIS dd on (dd.ficha = ds.ficha)
  left join TABEMPRESA TE on (dd.empresa=te.empresa)
where extract(month from ds.dtlan) = 03
  and extract(year from ds.dtlan) = (select mexer from cadcli)
  and Ds.IE > 5
  and ds.valor > 0
GROUP BY 1,2,3,4,5
order by 2
)"},
    {"AOC_decrees", R"(
SELECT DISTINCT DS.DECRETO AS NRODECRETO,
  C.DTLAN AS DATADECRETO
FROM DESALD DS
  INNER JOIN CADDECRETO C ON (C.DECRETO = DS.DECRETO)
WHERE EXTRACT(YEAR FROM DS.DTLAN) = (SELECT MEXER FROM CADCLI)
  AND EXTRACT(MONTH FROM DS.DTLAN) = 03
  AND DS.VALOR > 0
ORDER BY 1,2
)"},
    {"AOC_kinds", R"(
SELECT ds.decreto as nrodecreto,
  c.dtlan as datadecreto,
  case WHEN (ds.VALOR>0 and DD.DOTAC<>0 and ie not in('8','9')) then '01' when (ds.VALOR>0 and
      dd.dotac=0 and ie not in('8','9')) or (ds.VALOR>0 and dd.credito='ES' and ie not
      in('8','9')) then '02' WHEN ds.VALOR>0
  and dd.credito='EX' then '04' WHEN ds.VALOR>0
  and ds.ie='9' then '08' when ds.VALOR>0
  and ds.ie='8' then '09' end as tipoalteracao, SUM( ds.VALOR ) as vlalteracao
from desald ds
  inner join caddecreto c on (c.decreto=ds.decreto)
  inner join desdis dd on (dd.ficha=ds.ficha)
WHERE EXTRACT (YEAR FROM DS.dtlan)=(SELECT MEXER FROM CADCLI)
  AND EXTRACT (MONTH FROM DS.dtlan)= 03
  AND DS.VALOR > 0
Group By 1,2,3
order by 1,2,3
)"},
    {"AOC_origins", R"(
SELECT ds.decreto as nrodecreto,
  c.dtlan as datadecreto,
  case when dd.DOTAC > 0
  and ds.IE = 3 then '01' when dd.DOTAC > 0
  and ds.IE = 2 then '02' when dd.DOTAC > 0
  and (ds.IE = 1 or ds.IE >= 8) then '03' when dd.DOTAC > 0
  and ds.IE = 4 then '04' when dd.DOTAC = 0
  and (dd.CREDITO is null or dd.CREDITO <> 'EX')
  and ds.IE = 3 then '01' when dd.DOTAC = 0
  and (dd.CREDITO is null or dd.CREDITO <> 'EX')
  and ds.IE = 2 then '02' when dd.DOTAC = 0
  and (dd.CREDITO is null or dd.CREDITO <> 'EX')
  and (ds.IE = 1 or ds.IE >= 8) then '03' when dd.DOTAC = 0
  and (dd.CREDITO is null or dd.CREDITO <> 'EX')
  and ds.IE = 4 then '04' else '98' end as OrigemRecAlteracao, SUM(ds.VALOR) as
      ValorAbertoOrigem
from desald ds
  inner join caddecreto c on (c.decreto=ds.decreto)
  inner join desdis dd on (dd.ficha=ds.ficha)
WHERE EXTRACT (YEAR FROM DS.dtlan)=(SELECT MEXER FROM CADCLI)
  AND EXTRACT (MONTH FROM DS.dtlan)= 03
  AND DS.VALOR > 0
Group By 1,2,3
order by 1,2,3
)"},
    {"AOC_lines", R"(
WITH RECURSIVE TabAlteracoes AS (SELECT DS.DECRETO AS NRODECRETO, CASE WHEN DS.VALOR > 0 THEN
      '1' WHEN DS.VALOR < 0 THEN '2' END AS tipoalteracao, DD.ORGAO||'0'||DD.UNIDADE AS
      CODUNIDADE, DD.FUNCAO AS codfuncao, DD.SUBFUNCAO AS codsubfuncao, DD.PROGRAMA AS
      codprograma, DD.PROJATIV AS idacao, (SELECT FIRST 1 TC.CATEGORIA || TC.grupo ||
      TC.modalidade || TC.ELEMENTO FROM tabcatec TC WHERE TC.CATEGORIA = DD.categoria AND
      TC.grupo = DD.grupo AND TC.modalidade = DD.modalidade AND TC.ELEMENTO = DD.ELEMENTO AND
      TC.DESDOBRO = DD.desdobro) AS NaturezaDespesa, dd.fongrupo || dd.foncodigo as
      codfonterecursos, DS.VALOR AS VlAlteracao FROM DESALD DS INNER JOIN CADDECRETO C ON
      (C.DECRETO = DS.DECRETO) INNER JOIN DESDIS DD ON (DD.FICHA = DS.FICHA) WHERE EXTRACT(YEAR
      FROM DS.DTLAN) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM DS.DTLAN) = 03)
SELECT NRODECRETO,
  tipoalteracao,
  CODUNIDADE,
  codfuncao,
  codsubfuncao,
  codprograma,
  idacao,
  NaturezaDespesa,
  codfonterecursos,
  SUM(VlAlteracao) AS vlAcrescimoReducao
FROM TabAlteracoes
GROUP BY 1,2,3,4,5,6,7,8,9
ORDER BY 1,2,3,4,5,6,7,8,9
)"},
    {"PREP_kind_next", R"(
SELECT Coalesce(MAX(CODIGO),0) + 1 AS UltimoCodigo
FROM DesForCrc_Padrao
)"},
    {"PREP_fix_descon", R"(
execute block as begin if (exists(select 1 from CadCli where Est = 'MG' and Cgc =
      '00.000.000/0001-00')) then begin update descon set ContaC = Conta
where ContaC is null
  and Empresa = '2'; update descon set FonGrupo = '1'
where FonGrupo = '01'
  and Empresa = '2'; update descon set FonGrupo = '1'
where FonGrupo is null
  and Empresa = '2'; update descon set FonCodigo = '00'
where FonCodigo is null
  and Empresa = '2'; end end
)"},
    {"PREP_fix_sources", R"(
execute block as begin if (exists(select 1 from CadCli where Est = 'MG' and Cgc =
      '00.000.000/0001-00')) then begin update desdis set fonCodigo = '00'
where empresa = '2'
  and fonGrupo = '1'
  and fonCodigo is null; update recdis set fonCodigo = '00'
where empresa = '2'
  and fonGrupo = '1'
  and fonCodigo is null; update rateio_pagamento set TipoDocFinan = '99'
where TipoDocFinan is null
  and empresa = '2'; update desFor set dt_Inserir = '01.01.2014'
where dt_Inserir between '01.05.2014'
  and '31.05.2014'; end end
)"},
    {"PREP_dup_pairs", R"(
SELECT SUBSTRING(Disc1 FROM 1 FOR 250) AS dscItem,
  Unid1,
  COUNT(*) AS Qtd
FROM CadEst
WHERE Disc1 IS NOT NULL
GROUP BY 1,2
HAVING COUNT(*) > 1
)"},
    {"PREP_dup_update", R"(
UPDATE CadEst SET Disc1 = SUBSTRING(Disc1 FROM 1 FOR 250) || ' - ' || CadPro
WHERE CadPro = '00001'
)"},
    {"ITEM", R"(
SELECT DISTINCT cadpro AS codItem,
  SUBSTRING(Disc1 FROM 1 FOR 250) AS dscItem,
  unid1 AS unidadeMedida,
  '1' AS TipoCadastro
FROM CadEst
WHERE Disc1 IS NOT NULL
  AND DtaInsere BETWEEN '01.03.2016'
  AND '31.03.2016'
UNION
SELECT DISTINCT cadpro AS codItem,
  SUBSTRING(Disc1 FROM 1 FOR 250) AS dscItem,
  unid1 AS unidadeMedida,
  '2' AS TipoCadastro
FROM CadEst
WHERE Disc1 IS NOT NULL
  AND DtaAlt BETWEEN '01.03.2016'
  AND '31.03.2016'
  AND NOT (DtaInsere BETWEEN '01.03.2016' AND '31.03.2016')
ORDER BY 4
)"},
    {"REGLIC", R"(
SELECT TE.CODAUDESP as CodigoORGAO,
  case when cl.registropreco = 'N' then '1' else '2' end as tipodecreto,
  cl.decreto as nrodecretomunicipal,
  cl.DTDECRETO as datadecretomunicipal,
  cl.DTPUBDECRETO as datapublicacaodecretomunicipal
FROM CADLIC CL, tabempresa te
where te.empresa = 1
  and extract (year from cl.dtdecreto) = '2016'
  and EXTRACT (MONTH FROM cl.DTDECRETO)= '03'
  and cl.COMP = '3'
order by 3,4
)"},
    {"ABERLIC", R"(
SELECT DISTINCT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE,
      CC.UNIDADE, '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN
      CENTROCUSTO CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CADLIC.NUMLIC ORDER BY
      PL.ITEM) AS CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  CASE WHEN CadLic.LICIT IN ('MAT / SERV - CONVITE', 'OBRA CONVITE') THEN 1 WHEN CadLic.LICIT IN
      ('MAT / SERV - TOMADA', 'OBRA TOMADA') THEN 2 WHEN CadLic.LICIT IN
      ('MAT / SERV - CONCORRENCIA', 'OBRA CONCORRENCIA') THEN 3 WHEN CadLic.LICIT LIKE 'LEIL%'
      THEN 7 WHEN CadLic.LICIT LIKE 'DISPENSA%' OR CadLic.LICIT LIKE 'INEX%' THEN 0 WHEN
      CadLic.LICIT = 'PREGÃO PRESENCIAL' THEN 5 WHEN CadLic.LICIT = 'PREGÃO ELETRÔNICO' THEN 6
      ELSE 0 END AS codModalidadeLicitacao,
  CadLic.NumPro AS nroModalidade,
  CASE WHEN CadLic.RegistroPreco = 'S' THEN 2 ELSE 1 END AS naturezaProcedimento,
  CadLic.dataE AS dtAbertura,
  CadLic.dataE AS dtEditalConvite,
  (SELECT FIRST 1 P.DtPub FROM PublicLic P WHERE P.NumLic = CadLic.NumLic) AS
      dtPublicacaoEditalDO,
  '' AS dtPublicacaoEditalVeiculo1,
  '' AS veiculo1Publicacao,
  '' AS dtPublicacaoEditalVeiculo2,
  '' AS veiculo2Publicacao,
  CadLic.dtReal AS dtRecebimentoDoc,
  CASE WHEN CadLic.discr7 LIKE '%Maior Preco%' THEN 4 WHEN CadLic.discr7 LIKE
      '%Tecnica e Preco%' THEN 3 WHEN CadLic.discr7 LIKE '%Melhor Tecnica%' THEN 2 WHEN
      CadLic.discr7 LIKE '%Menor Preco%' THEN 1 ELSE 1 END AS tipoLicitacao,
  COALESCE(CadLic.EspecieTCE, 2) AS naturezaObjeto,
  CadLic.Discr AS Objeto,
  '' AS regimeExecucaoObras,
  CASE WHEN CadLic.LICIT LIKE 'MAT / SERV - CONVITE%' OR CadLic.LICIT LIKE 'OBRA CONVITE%' THEN
      (SELECT COUNT(DISTINCT X.CodIf) FROM cadPro_Proposta X WHERE X.NumLic = CadLic.NumLic)
      ELSE 0 END AS nroConvidado,
  '' AS clausulaProrrogacao,
  CASE WHEN CadLic.PrazoExtp = 'M' THEN 2 ELSE 1 END AS unidadeMedidaPrazoExecucao,
  CadLic.PrazoEx AS prazoExecucao,
  CadLic.Discr9 AS formaPagamento,
  '' AS criterioAceitabilidade,
  CadLic.MicroEmpresa AS MicroEmpresa,
  CASE WHEN CadLic.discr7 LIKE '%GLOBAL%'
  AND NOT EXISTS (SELECT 1 FROM CadProLic Y WHERE Y.NumLic = CadLic.NumLic AND Y.LoteLic IS
      NULL) THEN 'LOTE' WHEN CadLic.discr7 LIKE '%GLOBAL%' THEN 'GLOBAL' ELSE 'ITEM' END AS
      ProcessoPorLote, CadLic.numlic
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
WHERE CadLic.Empresa = '1'
  AND CadPro_Final.subem = '1'
  AND CadLic.Comp = '3'
  AND CadLic.DtHom IS NOT NULL
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND (CadLic.LICIT LIKE 'MAT / SERV%' OR CadLic.LICIT LIKE 'OBRA%' OR CadLic.LICIT LIKE 'LEIL%'
      OR CadLic.LICIT LIKE 'PREGÃO%')
)"},
    {"ABERLIC_lots", R"(
SELECT CadLic.numlic,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'') AS nroLote
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
WHERE CadPro_Proposta.LoteLic IS NOT NULL
  AND CadPro_Final.subem = '1'
  AND CadLic.Comp = '3'
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND (CadLic.LICIT LIKE 'MAT / SERV%' OR CadLic.LICIT LIKE 'OBRA%' OR CadLic.LICIT LIKE 'LEIL%'
      OR CadLic.LICIT LIKE 'PREGÃO%')
GROUP BY 1,2,3,4
ORDER BY 1,2,3,4
)"},
    {"ABERLIC_items", R"(
SELECT CADLIC.numlic,
  CAST( SUBSTRING( CADLICITACAO.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CADLICITACAO.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  COALESCE( SUBSTRING(CADPRO_PROPOSTA.LoteLic FROM 5 FOR 4),'') AS nroLote,
  CADPRO.ITEM AS NROITEM,
  CADPRO.cadpro AS codItem
FROM CADPRO
  INNER JOIN CADLICITACAO ON CADLICITACAO.NUMLIC = CADPRO.NUMLIC
  INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC
  LEFT JOIN CADPRO_PROPOSTA ON CADPRO_PROPOSTA.NUMLIC = CADPRO.NUMLIC
  AND CADPRO_PROPOSTA.SESSAO = CADPRO.ULT_SESSAO
  AND CADPRO_PROPOSTA.CODIF = CADPRO.CODIF
  AND CADPRO_PROPOSTA.ITEMP = CADPRO.ITEMP
WHERE CADPRO.subem = '1'
  AND CADLIC.Comp = '3'
  AND EXTRACT(MONTH FROM CADLIC.DtHom) = '03'
  AND EXTRACT(YEAR FROM CADLIC.DtHom) = (SELECT MEXER FROM CADCLI)
  AND (CADLIC.LICIT LIKE 'MAT / SERV%' OR CADLIC.LICIT LIKE 'OBRA%' OR CADLIC.LICIT LIKE 'LEIL%'
      OR CADLIC.LICIT LIKE 'PREGÃO%')
GROUP BY 1,2,3,4,5,6
ORDER BY 1,2,3,4,5,6
)"},
    {"ABERLIC_quotations", R"(
SELECT CADORC.NUMORC,
  CADORC.dtorc AS DtCotacao,
  CADPROLIC.NUMLIC,
  CAST( SUBSTRING( CADLIC.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CADLIC.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  CADPROLIC.ITEM,
  CADEST.CADPRO AS codItem,
  COALESCE( SUBSTRING(CADPROLIC.LOTELIC FROM 5 FOR 4),'') AS nroLote,
  CADPROLIC.QUAN1 AS QUANTIDADE,
  CADPROLIC.VAMED1 AS VLITEM
FROM CADPROLIC
  LEFT JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC
  LEFT JOIN CADLOTELIC ON CADLOTELIC.NUMLIC = CADPROLIC.NUMLIC
  AND CADLOTELIC.LOTELIC = CADPROLIC.LOTELIC
  LEFT JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO
  LEFT JOIN CADORC ON CADORC.NUMLIC = CADPROLIC.NUMLIC
ORDER BY CADPROLIC.NUMLIC, CADPROLIC.ITEM
)"},
    {"ABERLIC_allocations", R"(
SELECT DISTINCT CadLic.NumLic,
  CAST( SUBSTRING( CadLic.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLic.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  DesDis.CodLo,
  DesDis.Funcao AS codFuncao,
  DesDis.Subfuncao AS codSubFuncao,
  DesDis.programa AS codPrograma,
  DesDis.ProjAtiv AS idAcao,
  SUBSTRING(TabCatec.catec FROM 1 FOR 1) || SUBSTRING(TabCatec.catec FROM 3 FOR 1) ||
      SUBSTRING(TabCatec.catec FROM 5 FOR 2) || SUBSTRING(TabCatec.catec FROM 8 FOR 2) AS
      NATUREZADESPESA,
  DesDis.FonGrupo || DesDis.FonCodigo AS CodFonteRecursos,
  CadPro_Ficha_Prevista.Valor AS vlRecurso
FROM CadProLic
  INNER JOIN CadLic ON CadLic.NumLic = CadProLic.NumLic
  INNER JOIN DesDis ON DesDis.Ficha = CadProLic.Ficha
  INNER JOIN TabCatec ON TabCatec.CATEGORIA = DesDis.CATEGORIA
  AND TabCatec.GRUPO = DesDis.GRUPO
  AND TabCatec.MODALIDADE = DesDis.MODALIDADE
  AND TabCatec.ELEMENTO = DesDis.ELEMENTO
  AND TabCatec.Desdobro = DesDis.Desdobro
  INNER JOIN CadPro_Ficha_Prevista ON CadPro_Ficha_Prevista.NumLic = CadProLic.NumLic
  AND CadPro_Ficha_Prevista.Ficha = CadProLic.Ficha
WHERE CadLic.Empresa = '1'
  AND DesDis.ficha IS NOT NULL
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND (CadLic.LICIT LIKE 'MAT / SERV%' OR CadLic.LICIT LIKE 'OBRA%' OR CadLic.LICIT LIKE 'LEIL%'
      OR CadLic.LICIT LIKE 'PREGÃO%')
ORDER BY 1
)"},
    {"RESPLIC", R"(
SELECT DISTINCT CadLicitacao.ProcLic AS NUMLIC,
  CadLic.DtHom AS DTLIC,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS EXERCICIOLICITACAO,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS NROPROCESSOLICITATORIO,
  (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE, CC.UNIDADE, '00')
      FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN CENTROCUSTO CC ON
      CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CadLic.NUMLIC ORDER BY PL.ITEM) AS
      CodUnidade
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
WHERE CadPro_Final.subem = '1'
  AND CadLic.Comp = '3'
  AND CadLic.DtHom IS NOT NULL
  AND EXTRACT(MONTH FROM CadLic.DtHom) = 03
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND CadLic.Empresa = 1
  AND (CadLic.LICIT LIKE 'MAT / SERV%' OR CadLic.LICIT LIKE 'OBRA%' OR CadLic.LICIT LIKE 'LEIL%'
      OR CadLic.LICIT LIKE 'PREGÃO%')
)"},
    {"RESPLIC_persons", R"(
SELECT TCEMG_RESPFASELIC.EMPRESA,
  TCEMG_RESPFASELIC.DTINI,
  TCEMG_RESPFASELIC.DTFIM,
  TCEMG_RESPFASELIC.FASE,
  TCEMG_RESPFASELIC.CODIF,
  DESFOR.INSMF AS CPF
FROM TCEMG_RESPFASELIC
  INNER JOIN DESFOR ON DESFOR.CODIF = TCEMG_RESPFASELIC.CODIF
WHERE 03 >= EXTRACT(MONTH FROM TCEMG_RESPFASELIC.DTINI )
  AND EXTRACT(YEAR FROM TCEMG_RESPFASELIC.DTINI) = (SELECT MEXER FROM CADCLI)
  AND 03 <= EXTRACT(MONTH FROM TCEMG_RESPFASELIC.DTFIM )
  AND EXTRACT(YEAR FROM TCEMG_RESPFASELIC.DTFIM) = (SELECT MEXER FROM CADCLI)
  AND TCEMG_RESPFASELIC.EMPRESA = 1
)"},
    {"RESPLIC_commission", R"(
SELECT DISTINCT CadLicitacao.numlic,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  CASE WHEN Comissao.Tipo = 'E' THEN 1 ELSE 2 END AS tipoComissao,
  CASE Membros.Cargo WHEN 'Leiloeiro' THEN 1 WHEN 'Membro' THEN 2 WHEN 'Presidente' THEN 3 WHEN
      'Secretario' THEN 4 WHEN 'Servidor Designado' THEN 5 WHEN 'Pregoeiro' THEN 6 ELSE 2 END AS
      codAtribuicao,
  Membros.cpf AS cpfMembroComissao,
  '1' AS tipoAtoNomeacao,
  Comissao.Portaria AS nroAtoNomeacao,
  Comissao.Data AS dataAtoNomeacao,
  Comissao.DT_Ini_PI AS inicioVigencia,
  Comissao.DT_Fim_PI AS finalVigencia,
  Membros.nome AS nomMembroComLic,
  Membros.Cargo AS cargo,
  CASE Membros.CargoTP WHEN 'Servidor Efetivo' THEN 1 WHEN 'Emprego Temporário' THEN 2 WHEN
      'Cargo Comissão' THEN 3 WHEN 'Empregado Público' THEN 4 WHEN 'Agente Político' THEN 5 ELSE
      6 END AS naturezaCargo,
  TE.Endereco AS logradouro,
  TE.Bairro AS setor,
  TE.Cep AS cep,
  '' AS escolaridade
FROM CadLicitacao
  INNER JOIN CadLic ON CadLic.NumLic = CadLicitacao.NumLic
  INNER JOIN LicitComiss ON LicitComiss.NumLic = CadLic.NumLic
  INNER JOIN Comissao ON Comissao.CodComiss = LicitComiss.CodComiss
  INNER JOIN Membros ON Membros.CodComiss = Comissao.CodComiss
  LEFT JOIN TabEmpresa TE ON TE.Empresa = CadLic.Empresa
WHERE CadLic.NumLic IN (SELECT F.NumLic FROM CadPro_Final F INNER JOIN CadPro_Proposta P ON
      P.NumLic = F.NumLic AND P.Sessao = F.Ult_Sessao AND P.CodIf = F.CodIf AND P.ItEmp =
      F.ItEmp INNER JOIN CadProLic L ON L.NumLic = F.NumLic AND L.Item = P.ItemP WHERE F.subem =
      '1')
  AND CadLic.Comp = '3'
  AND EXTRACT(MONTH FROM CadLic.DtHom) = 03
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
)"},
    {"HABLIC", R"(
SELECT DISTINCT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE,
      CC.UNIDADE, '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN
      CENTROCUSTO CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CadLic.NUMLIC ORDER BY
      PL.ITEM) AS CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  CASE WHEN DesFor.CodTip = '02' THEN 1 WHEN DesFor.CodTip = '01' THEN 2 ELSE 3 END AS
      tipoDocumento,
  CASE WHEN DesFor.CodTip IN ('01','02') THEN DesFor.insmf ELSE DesFor.codif END AS
      nroDocumento,
  DesFor.Codif,
  DesFor.nome AS nomeRazaoSocial,
  DesFor.inest AS nroInscricaoEstadual,
  DesFor.UF AS ufInscricaoEstadual,
  DesFor.nom_fant AS objetoSocial,
  '0' AS orgaoRespRegistro,
  DesFor_Socios.Dt_JuntaComer AS dataRegistro,
  DesFor_Socios.NumRegistro AS nroRegistro,
  (SELECT FIRST 1 C.DataEmiCrc FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(CVM)%' ORDER BY C.DocNumCrc) AS dataRegistroCVM,
  (SELECT FIRST 1 C.DocNumCrc FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(CVM)%' ORDER BY C.DocNumCrc) AS nroRegistroCVM,
  (SELECT FIRST 1 C.DocNumCrc FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(INSS)%' ORDER BY C.DocNumCrc) AS nroCertidaoRegulINSS,
  (SELECT FIRST 1 C.DataEmiCrc FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(INSS)%' ORDER BY C.DocNumCrc) AS dtEmissaoCertidaoRegulINSS,
  (SELECT FIRST 1 C.DataFim FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(INSS)%' ORDER BY C.DocNumCrc) AS dtValidadeCertidaoRegulINSS,
  (SELECT FIRST 1 C.DocNumCrc FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(FGTS)%' ORDER BY C.DocNumCrc) AS nroCertidaoRegulFGTS,
  (SELECT FIRST 1 C.DocNumCrc FROM DesForCrc C WHERE C.CodiF = DesFor.Codif AND C.DescCertidao
      LIKE '%(CNDT)%' ORDER BY C.DocNumCrc) AS nroCNDT,
  CadLic.dtenv AS dtHabilitacao,
  '1' AS AtaPresencaLicitantes,
  '2' AS renunciaRecurso
FROM CadLicitacao
  INNER JOIN CadLic ON CadLic.NumLic = CadLicitacao.NumLic
  INNER JOIN ProLic ON ProLic.NumLic = CadLic.NumLic
  INNER JOIN DesFor ON DesFor.Codif = ProLic.CodiF
  LEFT JOIN DesFor_Socios ON DesFor_Socios.Codif = DesFor.Codif
WHERE CadLic.NumLic IN (SELECT F.NumLic FROM CadPro_Final F WHERE F.subem = '1')
  AND CadLic.Comp = '3'
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND CadLic.Empresa = 1
  AND DesFor.Codif IN (SELECT W.CODIF FROM CadPro_Final W INNER JOIN CadLic L ON L.NumLic =
      W.NumLic WHERE W.subem = '1' AND L.Comp = '3' AND EXTRACT(MONTH FROM L.DtHom) = '03')
  AND (CadLic.LICIT LIKE 'MAT / SERV%' OR CadLic.LICIT LIKE 'OBRA%' OR CadLic.LICIT LIKE 'LEIL%'
      OR CadLic.LICIT LIKE 'PREGÃO%')
)"},
    {"HABLIC_partners", R"(
SELECT CASE WHEN D.CodTip = '02' THEN 1 WHEN D.CodTip = '01' THEN 2 ELSE 3 END AS
      tipoDocumentoSocio,
  CASE WHEN D.CodTip IN ('01','02') THEN D.insmf ELSE D.codif END AS nroDocumentoSocio,
  S.cargosocio AS tipoParticipacao
FROM desfor_socios S
  INNER JOIN desfor D ON D.codif = S.codif_socio
WHERE S.codif = '15'
)"},
    {"JULGLIC", R"(
SELECT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE, CC.UNIDADE,
      '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN CENTROCUSTO
      CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CADLIC.NUMLIC ORDER BY PL.ITEM) AS
      CodUnidade,
  CAST( SUBSTRING( CADLICITACAO.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS EXERCICIOLICITACAO,
  SUBSTRING( CADLICITACAO.ProcLic FROM 1 FOR 6) AS NROPROCESSOLICITATORIO,
  COALESCE( SUBSTRING(CADPRO_PROPOSTA.LoteLic FROM 5 FOR 4),'') AS NROLOTE,
  CADPRO.ITEM AS NROITEM,
  CADEST.CADPRO AS CODITEM,
  CADEST.DISC1 AS DSCPRODUTOSERVICO,
  CADPRO.vaun1 AS VLUNITARIO,
  CADUNIMEDIDA.TCEMT_COD AS UNIDADE,
  CASE WHEN DESFOR.CODTIP = '02' THEN 1 WHEN DESFOR.CODTIP = '01' THEN 2 ELSE 3 END AS
      TIPODOCUMENTO,
  CASE WHEN DESFOR.CODTIP IN ('01','02') THEN DESFOR.INSMF ELSE DESFOR.CODIF END AS
      NRODOCUMENTO,
  CADLIC.DTREAL AS DTJULGAMENTO,
  CADLIC.NUMLIC,
  SUM(CADPRO.QUAN1) AS QUANTIDADE
FROM CADPRO
  INNER JOIN CADLICITACAO ON CADLICITACAO.NUMLIC = CADPRO.NUMLIC
  INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC
  INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF
  INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO
  INNER JOIN CADUNIMEDIDA ON CADUNIMEDIDA.SIGLA = CADEST.UNID1
  LEFT JOIN CADPRO_PROPOSTA ON CADPRO_PROPOSTA.NUMLIC = CADPRO.NUMLIC
  AND CADPRO_PROPOSTA.SESSAO = CADPRO.ULT_SESSAO
  AND CADPRO_PROPOSTA.CODIF = CADPRO.CODIF
  AND CADPRO_PROPOSTA.ITEMP = CADPRO.ITEMP
  LEFT JOIN CADLOTELIC ON CADLOTELIC.NUMLIC = CADPRO.NUMLIC
  AND CADLOTELIC.LOTELIC = CADPRO_PROPOSTA.LOTELIC
  LEFT JOIN CADPROLIC ON CADPROLIC.NUMLIC = CADPRO.NUMLIC
  AND CADPROLIC.ITEM = CADPRO.ITEM
WHERE CADLIC.COMP = '3'
  AND EXTRACT(MONTH FROM CADLIC.DTHOM) = '03'
  AND EXTRACT(YEAR FROM CADLIC.DTHOM) = (SELECT MEXER FROM CADCLI)
  AND CADPRO.vaun1 > 0
  AND CADLIC.EMPRESA = '1'
  AND (CADLIC.LICIT LIKE 'MAT / SERV%' OR CADLIC.LICIT LIKE 'OBRA%' OR CADLIC.LICIT LIKE 'LEIL%'
      OR CADLIC.LICIT LIKE 'PREGÃO%')
GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13
ORDER BY 1,2,3,4,5,6
)"},
    {"HOMOLIC", R"(
SELECT DISTINCT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE,
      CC.UNIDADE, '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN
      CENTROCUSTO CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CADLIC.NUMLIC ORDER BY
      PL.ITEM) AS CodUnidade,
  CAST( SUBSTRING( CADLICITACAO.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS EXERCICIOLICITACAO,
  SUBSTRING( CADLICITACAO.ProcLic FROM 1 FOR 6) AS NROPROCESSOLICITATORIO,
  COALESCE( SUBSTRING(CADPRO_PROPOSTA.LoteLic FROM 5 FOR 4),'') AS NROLOTE,
  CADPRO.ITEM AS NROITEM,
  CADEST.CADPRO AS CODITEM,
  CADEST.DISC1 AS DSCITEM,
  CASE WHEN DESFOR.CODTIP = '02' THEN 1 WHEN DESFOR.CODTIP = '01' THEN 2 ELSE 3 END AS
      TIPODOCUMENTO,
  CASE WHEN DESFOR.CODTIP IN ('01','02') THEN DESFOR.INSMF ELSE DESFOR.CODIF END AS
      NRODOCUMENTO,
  CADUNIMEDIDA.TCEMT_COD AS UNIDADE,
  CADPRO.vaun1 AS VLHOMOLOGACAO,
  CADLIC.NUMLIC,
  CADPRO.quan1 AS QUANTIDADE
FROM CADPRO
  INNER JOIN CADLICITACAO ON CADLICITACAO.NUMLIC = CADPRO.NUMLIC
  INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC
  INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF
  INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO
  INNER JOIN CADUNIMEDIDA ON CADUNIMEDIDA.SIGLA = CADEST.UNID1
  LEFT JOIN CADPRO_PROPOSTA ON CADPRO_PROPOSTA.NUMLIC = CADPRO.NUMLIC
  AND CADPRO_PROPOSTA.SESSAO = CADPRO.ULT_SESSAO
  AND CADPRO_PROPOSTA.CODIF = CADPRO.CODIF
  AND CADPRO_PROPOSTA.ITEMP = CADPRO.ITEMP
WHERE CADPRO.SUBEM = '1'
  AND CADLIC.COMP = '3'
  AND EXTRACT(MONTH FROM CADLIC.DTHOM) = '03'
  AND EXTRACT(YEAR FROM CADLIC.DTHOM) = (SELECT MEXER FROM CADCLI)
  AND CADLIC.EMPRESA = 1
  AND (CADLIC.LICIT LIKE 'MAT / SERV%' OR CADLIC.LICIT LIKE 'OBRA%' OR CADLIC.LICIT LIKE 'LEIL%'
      OR CADLIC.LICIT LIKE 'PREGÃO%')
ORDER BY 1,2,3,4,5,6
)"},
    {"HOMOLIC_procurements", R"(
SELECT DISTINCT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE,
      CC.UNIDADE, '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN
      CENTROCUSTO CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CADLIC.NUMLIC ORDER BY
      PL.ITEM) AS CodUnidade,
  CAST( SUBSTRING( CADLICITACAO.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS EXERCICIOLICITACAO,
  SUBSTRING( CADLICITACAO.ProcLic FROM 1 FOR 6) AS NROPROCESSOLICITATORIO,
  CADLIC.DTHOM AS DTHOMOLOGACAO,
  CADLIC.dtadj AS DTADJUDICACAO,
  CASE WHEN CADLIC.RegistroPreco = 'S' THEN 2 ELSE 1 END AS naturezaProcedimento
FROM CADLICITACAO
  INNER JOIN CADLIC ON CADLIC.NUMLIC = CADLICITACAO.NUMLIC
WHERE CADLIC.COMP = '3'
  AND EXTRACT(MONTH FROM CADLIC.DTHOM) = '03'
  AND EXTRACT(YEAR FROM CADLIC.DTHOM) = (SELECT MEXER FROM CADCLI)
  AND CADLIC.EMPRESA = 1
  AND (CADLIC.LICIT LIKE 'MAT / SERV%' OR CADLIC.LICIT LIKE 'OBRA%' OR CADLIC.LICIT LIKE 'LEIL%'
      OR CADLIC.LICIT LIKE 'PREGÃO%')
)"},
    {"PARELIC", R"(
SELECT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE, CC.UNIDADE,
      '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN CENTROCUSTO
      CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CadLic.NUMLIC ORDER BY PL.ITEM) AS
      CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  ParecerLic.ParecerDt AS dataParecer,
  ParecerLic.ParecerRespDoc AS nroCPF,
  CASE ParecerLic.Parecer WHEN 'T' THEN 1 WHEN 'E' THEN 2 WHEN 'J' THEN 3 ELSE 4 END AS
      TipoParecer,
  ParecerLic.ParecerResp AS nomeRespParecer,
  TE.Endereco AS logradouro,
  TE.Bairro AS setor,
  TE.Cep AS cep
FROM CadPro_Final
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
  INNER JOIN ParecerLic ON ParecerLic.NumLic = CadLic.NumLic
  LEFT JOIN TabEmpresa TE ON TE.Empresa = CadLic.Empresa
WHERE CadPro_Final.subem = '1'
  AND CadLic.Comp = '3'
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND ParecerLic.ParecerRespTpDoc = 'C'
  AND CadLic.Empresa = 1
)"},
    {"ITEM_GROUPING", R"(
SELECT COALESCE(AGRUPACAO, '1') as AGRUPACAO
FROM PARAMCOPRAS
WHERE ID = 1
)"},
    {"REGADESAO", R"(
SELECT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE, CC.UNIDADE,
      '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN CENTROCUSTO
      CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CadLic.NUMLIC ORDER BY PL.ITEM) AS
      CodUnidade,
  SUBSTRING(CadOrc.NumOrc FROM 2 FOR 4) AS nroProcessoAdesao,
  CadLic.dtOrd AS dataAberturaProc,
  CadLic.dtOrd AS dataAtaRegPreco,
  (SELECT T.Nome FROM tabEmpresa T WHERE T.Empresa = 1) AS nomeOrgaoGerenciador,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS exercicioLicitacao,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcessoLicitatorio,
  CASE WHEN CadLic.LICIT LIKE 'PREGÃO%' THEN 2 ELSE 1 END AS codModalidadeLicitacao,
  CadLic.NumPro AS nroModalidade,
  RegPrecoDoc.dtPrazo AS dataValidade,
  '1' AS naturezaProcedimento,
  (SELECT FIRST 1 P.DtPub FROM PublicLic P WHERE P.NumLic = CadLic.NumLic) AS
      dtPublicacaoAvisoIntenc,
  CadLic.Discr AS objetoAdesao,
  '' AS nroCpfResponsavel,
  '' AS nomeResponsavel,
  T.Endereco AS logradouro,
  T.Bairro AS setor,
  T.Nome AS cidade,
  T.uf_crc_cont AS uf,
  T.cep AS CEP,
  T.fone AS telefone,
  T.contato AS email,
  '1' AS descontoTabela,
  CASE WHEN CadLic.discr7 LIKE '%GLOBAL%'
  AND NOT EXISTS (SELECT 1 FROM CadProLic Y WHERE Y.NumLic = CadLic.NumLic AND Y.LoteLic IS
      NULL) THEN 'LOTE' WHEN CadLic.discr7 LIKE '%GLOBAL%' THEN 'GLOBAL' ELSE 'ITEM' END AS
      ProcessoPorLote, CadLic.NumLic
FROM CadOrc
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadOrc.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadOrc.NumLic
  INNER JOIN RegPrecoDoc ON RegPrecoDoc.NumLic = CadLic.NumLic
  LEFT JOIN tabEmpresa T ON T.Empresa = 1
WHERE CadLic.Comp = '3'
  AND CadLic.DtHom IS NOT NULL
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND CadLic.REGISTROPRECO = 'S'
  AND RegPrecoDoc.ULTIMA = 'S'
  AND CADLIC.CARONA = 'S'
  AND CadLic.Empresa = 1
)"},
    {"REGADESAO_phase0", R"(
SELECT FIRST 1 TCEMG_RESPFASELIC.EMPRESA,
  TCEMG_RESPFASELIC.DTINI,
  TCEMG_RESPFASELIC.DTFIM,
  TCEMG_RESPFASELIC.FASE,
  TCEMG_RESPFASELIC.CODIF,
  DESFOR.INSMF AS CPF
FROM TCEMG_RESPFASELIC
  INNER JOIN DESFOR ON DESFOR.CODIF = TCEMG_RESPFASELIC.CODIF
WHERE 03 >= EXTRACT(MONTH FROM TCEMG_RESPFASELIC.DTINI )
  AND EXTRACT(YEAR FROM TCEMG_RESPFASELIC.DTINI) = (SELECT MEXER FROM CADCLI)
  AND 03 <= EXTRACT(MONTH FROM TCEMG_RESPFASELIC.DTFIM )
  AND EXTRACT(YEAR FROM TCEMG_RESPFASELIC.DTFIM) = (SELECT MEXER FROM CADCLI)
  AND TCEMG_RESPFASELIC.EMPRESA = 1
  AND TCEMG_RESPFASELIC.FASE = '0'
)"},
    {"REGADESAO_items", R"(
SELECT DISTINCT '01' AS CodOrgao,
  '01001' AS CodUnidade,
  SUBSTRING(CadOrc.NumOrc FROM 2 FOR 4) AS nroProcessoAdesao,
  CadLic.dtOrd AS dataAberturaProc,
  CadLic.dtOrd AS dataAtaRegPreco,
  COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'') AS nroLote,
  CadProLic.Item_AG AS nroItem,
  CadOrc.DtOrc AS dtCotacao,
  CadEst.Disc1 AS dscItem,
  vCadOrc.Vlrganhou AS vlCotPrecosUnitario,
  CadUniMedida.tcemt_cod AS unidade,
  SUM(iCadOrc.Qtd) AS quantidade
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic
  AND CadProLic.Item = CadPro_Proposta.Item
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
  INNER JOIN ProLics ON ProLics.NumLic = CadPro_Final.NumLic
  AND ProLics.Sessao = CadPro_Final.Ult_Sessao
  AND ProLics.CodIf = CadPro_Final.CodIf
  INNER JOIN DesFor ON DesFor.CodIf = CadPro_Final.CodIf
  INNER JOIN CadEst ON CadEst.CadPro = CadProLic.CadPro
  INNER JOIN CadUniMedida ON CadUniMedida.Sigla = CadEst.Unid1
  INNER JOIN CadOrc ON CadOrc.NumLic = CadLic.NumLic
  INNER JOIN iCadOrc ON iCadOrc.NumOrc = CadOrc.NumOrc
  AND iCadOrc.Item = CadProLic.ItemOrc
  INNER JOIN vCadOrc ON vCadOrc.NumOrc = iCadOrc.NumOrc
  AND vCadOrc.Item = iCadOrc.Item
WHERE CadPro_Final.NumLic = 7
  AND CadPro_Final.Subem = '1'
  AND CadLic.Comp = '3'
  AND CadLic.DtHom IS NOT NULL
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND CadPro_Final.Ult_Sessao = (SELECT MAX(S.Sessao) FROM CadLic_Sessao S WHERE S.NumLic =
      CadLic.NumLic)
  AND vCadOrc.Ganhou = vCadOrc.CodIf
GROUP BY 1,2,3,4,5,6,7,8,9,10,11
ORDER BY 1,2,3,4
)"},
    {"DISPENSA", R"(
SELECT DISTINCT (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE,
      CC.UNIDADE, '00') FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN
      CENTROCUSTO CC ON CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CadLic.NUMLIC ORDER BY
      PL.ITEM) AS CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS anoExercicioProcesso,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcesso,
  CASE WHEN CadLic.Licit = 'INEXIGIBILIDADE' THEN 2 WHEN CadLic.Licit IN ('DISPENSA',
      'OBRA DISPENSA') THEN 1 ELSE 0 END AS tipoProcesso,
  CadLic.dataE AS dtAbertura,
  COALESCE(CadLic.EspecieTCE, 2) AS naturezaObjeto,
  SUBSTRING(CadLic.Discr FROM 1 FOR 250) AS Objeto,
  SUBSTRING(COALESCE(CadLic.Detalhe, CadLic.Discr) FROM 1 FOR 250) AS Justificativa,
  SUBSTRING(ProLic.Obs FROM 1 FOR 250) AS Razao,
  CASE WHEN CadLic.discr7 LIKE '%GLOBAL%'
  AND NOT EXISTS (SELECT 1 FROM CadProLic Y WHERE Y.NumLic = CadLic.NumLic AND Y.LoteLic IS
      NULL) THEN 'LOTE' WHEN CadLic.discr7 LIKE '%GLOBAL%' THEN 'GLOBAL' ELSE 'ITEM' END AS
      ProcessoPorLote, CadLic.DtHom, CadLic.numlic
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
  INNER JOIN ProLic ON ProLic.NumLic = CadLic.NumLic
  AND ProLic.CodIf = CadPro_Final.CodIf
WHERE CadPro_Final.subem = '1'
  AND CadLic.Comp = '3'
  AND CadLic.DtHom IS NOT NULL
  AND CadLic.Licit IN ( 'INEXIGIBILIDADE','DISPENSA','OBRA DISPENSA' )
  AND EXTRACT(MONTH FROM CadLic.DtHom) = '03'
  AND EXTRACT(YEAR FROM CadLic.DtHom) = (SELECT MEXER FROM CADCLI)
  AND CadLic.Empresa = 1
  AND (TRIM(COALESCE(CADLIC.EXECUCAO_OBRA, '2')) = '2')
ORDER BY 1,2,3
)"},
    {"DISPENSA_publication", R"(
SELECT FIRST 1 PublicLic.DtPub AS dtPublicacao,
  PublicLic.TipoPubl AS veiculoPublicacao
FROM PublicLic
WHERE PublicLic.NumLic = 7
ORDER BY PublicLic.NumLic
)"},
    {"DISPENSA_items_by_lot", R"(
SELECT DISTINCT '01' AS CodOrgao,
  '01'||0||'001' AS CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS anoExercicioProcesso,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcesso,
  CASE WHEN CadLic.Licit = 'INEXIGIBILIDADE' THEN 2 ELSE 1 END AS tipoProcesso,
  COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'') AS nroLote,
  CadPro_Final.ItemP AS nroItem,
  cadEst.Disc1 AS dscItem,
  ( iCadOrc_Fic.Valor / iCadOrc_Fic.Qtd ) AS vlCotPrecosUnitario,
  SUBSTRING(DesDis.Programa FROM 2 FOR 3 ) AS codPrograma,
  DesDis.Funcao AS codFuncao,
  DesDis.Subfuncao AS codSubfuncao,
  SUBSTRING(DesDis.ProjAtiv FROM 1 FOR 1) AS naturezaAcao,
  SUBSTRING(DesDis.ProjAtiv FROM 2 FOR 3) AS nroProjAtiv,
  DesDis.Categoria || DesDis.Grupo || DesDis.Modalidade || DesDis.Elemento AS elementoDespesa,
  DesDis.Desdobro AS subElemento,
  DesDis.fongrupo || DesDis.foncodigo AS codFonteRecurso,
  iCadOrc_Fic.Valor AS valorRecurso
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic
  AND CadProLic.Item = CadPro_Proposta.Item
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
  INNER JOIN DesFor ON DesFor.CodIf = CadPro_Final.CodIf
  INNER JOIN CadEst ON CadEst.CadPro = CadProLic.CadPro
  INNER JOIN CadUniMedida ON CadUniMedida.Sigla = CadEst.Unid1
  INNER JOIN CadOrc ON CadOrc.NumLic = CadLic.NumLic
  INNER JOIN iCadOrc ON iCadOrc.NumOrc = CadOrc.NumOrc
  AND iCadOrc.Item = CadPro_Proposta.ItEmp
  INNER JOIN iCadOrc_Fic ON iCadOrc_Fic.NumOrc = CadOrc.NumOrc
  AND iCadOrc_Fic.Item = CadPro_Proposta.ItEmp
  INNER JOIN DesDis ON DesDis.Ficha = iCadOrc_Fic.Ficha
WHERE CadLic.NumLic = 7
)"},
    {"DISPENSA_quantities", R"(
SELECT DISTINCT '01' AS CodOrgao,
  '01'||0||'001' AS CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS anoExercicioProcesso,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcesso,
  CASE WHEN CadLic.Licit = 'INEXIGIBILIDADE' THEN 2 ELSE 1 END AS tipoProcesso,
  CadProLic.CadPro AS CodItem,
  COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'') AS nroLote,
  CadPro_Final.ItemP AS nroItem,
  cadEst.Disc1 AS dscItem,
  CadProLic.VaMed1 AS vlCotPrecosUnitario,
  CadProLic.Quan1 AS Quantidade
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic
  AND CadProLic.Item = CadPro_Proposta.Item
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
  INNER JOIN DesFor ON DesFor.CodIf = CadPro_Final.CodIf
  INNER JOIN CadEst ON CadEst.CadPro = CadProLic.CadPro
  INNER JOIN CadUniMedida ON CadUniMedida.Sigla = CadEst.Unid1
WHERE CadLic.NumLic = 7
)"},
    {"DISPENSA_suppliers", R"(
SELECT DISTINCT '01'||0||'001' AS CodUnidade,
  CAST( SUBSTRING( CadLicitacao.ProcLic FROM 8 FOR 2) AS INT) + 2000 AS anoExercicioProcesso,
  SUBSTRING( CadLicitacao.ProcLic FROM 1 FOR 6) AS nroProcesso,
  COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'') AS nroLote,
  CadPro_Final.ItemP AS nroItem,
  CASE WHEN CadLic.Licit = 'INEXIGIBILIDADE' THEN 2 ELSE 1 END AS tipoProcesso,
  CASE WHEN DesFor.CodTip = '02' THEN 1 WHEN DesFor.CodTip = '01' THEN 2 ELSE 3 END AS
      tipoDocumento,
  CASE WHEN DesFor.CodTip IN ('02','01') THEN DesFor.insmf ELSE DesFor.codif END AS
      nroDocumento,
  DesFor.CodiF,
  DesFor.nome AS nomeRazaoSocial,
  DesFor.inest AS nroInscricaoEstadual,
  DesFor.UF AS ufInscricaoEstadual,
  CadPro_Final.Vaunf AS valorItem,
  CadLic.ChamadaPub,
  CadProLic.CadPro AS CodItem,
  SUM(CadProLic.Quan1) AS quantidade
FROM CadPro_Final
  INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic
  AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao
  AND CadPro_Proposta.CodIf = CadPro_Final.CodIf
  AND CadPro_Proposta.ItEmp = CadPro_Final.ItEmp
  INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic
  AND CadProLic.Item = CadPro_Proposta.Item
  INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic
  INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic
  INNER JOIN DesFor ON DesFor.CodIf = CadPro_Final.CodIf
WHERE CadLic.NumLic = 7
GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
ORDER BY 1,2,3,4,5,6
)"},
    {"DISPENSA_certificates", R"(
SELECT *
FROM (SELECT FIRST 1 '01' AS Tipo, DesForCrc.DocNumCrc AS nro, DesForCrc.DataEmiCrc AS
      dtEmissao, DesForCrc.DataFim AS dtValidade FROM DesForCrc WHERE DesForCrc.CodiF = 15 AND
      (DesForCrc.DescCertidao like '(INSS)'))
UNION ALL
SELECT *
FROM (SELECT FIRST 1 '02' AS Tipo, DesForCrc.DocNumCrc AS nro, DesForCrc.DataEmiCrc AS
      dtEmissao, DesForCrc.DataFim AS dtValidade FROM DesForCrc WHERE DesForCrc.CodiF = 15 AND
      (DesForCrc.DescCertidao like '(FGTS)'))
UNION ALL
SELECT *
FROM (SELECT FIRST 1 '03' AS Tipo, DesForCrc.DocNumCrc AS nro, DesForCrc.DataEmiCrc AS
      dtEmissao, DesForCrc.DataFim AS dtValidade FROM DesForCrc WHERE DesForCrc.CodiF = 15 AND
      (DesForCrc.DescCertidao like '(CNDT)'))
)"},
    {"CONTRATOS", R"(
select con.codigo,
  substring( con.codigo from 1 for 4 ) as codcontrato,
  substring( con.codigo from 1 for 4 ) as nrocontrato,
  con.Ano as exercicioContrato,
  con.dtassi as dataassinatura,
  df.nome as nomcontratadoparcpublico,
  case when CADLIC.EXECUCAO_OBRA = '1' then 1 when con.FLegal = 'DISPENSA' then 3 when
      con.FLegal = 'LICITAÇÃO' then 2 when con.FLegal = 'INEXIGIBILIDADE' then 3 else null end
      as contDecLicitacao,
  (SELECT FIRST 1 COALESCE(DD.PODER, CC.PODER) || '0' || COALESCE(DD.UNIDADE, CC.UNIDADE, '00')
      FROM CADPROLIC PL LEFT JOIN DESDIS DD ON DD.FICHA = PL.FICHA LEFT JOIN CENTROCUSTO CC ON
      CC.CODCCUSTO = PL.CODCCUSTO WHERE PL.NUMLIC = CADLIC.NUMLIC ORDER BY PL.ITEM) as
      codUnidadeSubResp,
  case when CADLIC.EXECUCAO_OBRA = '1' then '' when con.Modali = 'DISPENSA' then '1' when
      con.Modali = 'INEXIGIBILIDADE' then '2' else '' end as tipoProcesso,
  case when df.CODTIP = '01' then 2 when df.CODTIP = '02' then 1 end as tipodocumento,
  df.INSMF as nrodocumento,
  con.respon as representantelegalcontrato,
  con.respon_doc as cpfrepresentantelegal,
  SUBSTRING( con.ProcLic FROM 1 FOR 6) as nroprocessolicitatorio,
  '20' || substring(con.ProcLic from 8 for 2) as exercicioprocessolicitatorio,
  substring( con.tipoco from 2 for 1 ) as naturezaobjeto,
  coalesce(con.objeto, con.OBJETI) as objetocontrato,
  '1' as tipoinstrumento,
  con.VIGENI as datainiciovigencia,
  con.VIGENF as datafinalvigencia,
  con.VALCON as vlcontrato,
  case when con.tipoco in ('04','05') then ' ' when con.REGEXE = '1' then
      'Empreitada por Preço Global' when con.REGEXE = '2' then 'Empreitada por Preço Unitário'
      when con.REGEXE = '3' then 'Empreitada Integral' when con.REGEXE = '4' then 'Tarefa' when
      con.REGEXE = '5' then 'Execução Direta' else ' ' end as formafornecimento,
  case when con.tipoco in ('04','05') then null else substring(con.FORPAG from 1 for 255) end as
      formapagamento,
  case when con.tipoco in ('04','05') then ' ' else ' O prazo inicial é ' || extract(day from
      con.VIGENI) || '/' || extract(month from con.VIGENI) || '/' || extract(year from
      con.VIGENI) || ' a ' || extract(day from con.VIGENF) || '/' || extract(month from
      con.VIGENF) || '/' || extract(year from con.VIGENF) end as prazoexecucao,
  case when con.tipoco in ('04','05') then ' ' else con.MULTA_RESCISORIA end as multarescisoria,
  case when con.tipoco in ('04','05') then ' ' else con.MULTA_INADIMPLENCIA end as
      multainadimplemento,
  case when con.tipoco in ('04','05') then ' ' when con.GARANT = '01' then '1' when con.GARANT =
      '02' then '2' when con.GARANT = '03' then '3' when con.GARANT = '04' then '4' when
      con.GARANT = '05' then '5' else ' ' end as garantia,
  con.respon as signatariocontratante,
  con.respon_doc as cpfsignatariocontratante,
  con.DTPUBL as datapublicacao,
  con.VEICPUB as veiculodivulgacao
from contratos con
  left join tabempresa te on (te.empresa = con.empresa)
  left join desfor df on (df.codif = con.codif)
  left join CADLIC on (CADLIC.PROCLIC = con.PROCLIC)
where extract(month from con.DTASSI) = '03'
  and extract(year from con.DTASSI) = '2016'
  and con.empresa = '1'
order by 2
)"},
    {"CONTRATOS_items", R"(
select Contratos.codigo as codigo1,
  substring(Contratos.codigo from 1 for 4) as codcontrato1,
  CadEst.cadpro as codItem,
  CadEst.disc1 as descricaoitem,
  cadpro.quan1 as quantidadeitem,
  CadUniMedida.tcemt_cod as unidade,
  cadpro.vaun1 as valorunitarioitem
from Contratos
  inner join CadLic on (CadLic.ProcLic = Contratos.ProcLic)
  inner join cadpro on (cadpro.numlic = CadLic.numlic and cadpro.codif = Contratos.codif)
  inner join CadEst on (CadEst.cadpro = cadpro.cadpro)
  inner join CadUniMedida on (CadUniMedida.sigla = CadEst.unid1)
where extract(month from Contratos.dtassi) = '03'
  and extract(year from Contratos.dtassi) = '2016'
  and Contratos.empresa = '1'
  and Contratos.tipoco not in ('04','05')
  and cadpro.subem = '1'
)"},
    {"CONTRATOS_allocations", R"(
select con.codigo as codigo2,
  substring(con.codigo from 1 for 4) as codcontrato2,
  te.codaudesp as codorgao2,
  substring(cd.CODLO from 1 for 2)||'0'||substring(cd.CODLO from 5 for 2) as codunidade2,
  substring(cd.CFPRO from 1 for 2) as codfuncao,
  substring(cd.CFPRO from 4 for 3) as codsubfuncao,
  substring(cd.CFPRO from 8 for 4) as codprograma,
  substring(cd.CFPRO from 13 for 4) as idacao,
  substring(cd.Catec from 1 for 1)||substring(cd.Catec from 3 for 1)||substring(cd.Catec from 5
      for 2)||substring(cd.Catec from 8 for 2) as elementodespesa,
  dd.fonGrupo || dd.fonCodigo as codfonterecursos,
  cd.Valor as vlRecurso
from CONTRATOS_DOTACAO cd
  left join CONTRATOS con on (con.codigo = cd.CONTRATO)
  left join DESDIS dd on (dd.ficha = cd.ficha)
  left join tabcatec tc on (tc.catec = cd.catec)
  left join TABEMPRESA te on (te.empresa = dd.empresa)
where extract(month from con.DTASSI) = '03'
  and extract(year from con.DTASSI) = '2016'
  and con.empresa = '1'
  and con.tipoco not in ('04','05')
)"},
    {"CONTRATOS_signatories", R"(
select con.codigo as codigo3,
  case when df.CODTIP = '01' then 2 when df.CODTIP = '02' then 1 end as tipodocumento,
  df.INSMF as nrodocumento,
  cc.CPF,
  cc.TipoAssinatura
from contratos con
  inner join desfor df on (df.codif = con.codif)
  left join cpfcontratos cc on (cc.contrato = con.codigo)
where extract(month from con.DTASSI) = '03'
  and extract(year from con.DTASSI) = '2016'
  and con.empresa = '1'
)"},
    {"CONTRATOS_addenda", R"(
select distinct con.codigo as codigo4,
  ca.termo as codaditivo,
  te.codaudesp as codorgao5,
  substring(cd.CODLO from 1 for 2)||'0'||substring(cd.CODLO from 5 for 2) as codunidade5,
  ca.CONTRATO as nrocontrato5,
  con.DTASSI as dataAssinaturaContOriginal,
  case when ca.DTLAN > con.VIGENF then '01' when ca.DTLAN < con.VIGENF
  and ca.VALOR > 0 then '02' when ca.DTLAN < con.VIGENF
  and ca.VALOR < 0 then '03' else '06' end as tipotermoaditivo, substring(ca.DESCRICAO from 1
      for 250) as DescricaoAlteracao, ca.termo as nroseqtermoaditivo, ca.DTLAN as
      dataassinaturatermoaditivo, ca.DATAENCERRAMENTO as novadatatermino, ca.VALOR as
      valoraditivo, (select sum(x.valor) from CONTRATOSADITAMENTO x where x.contrato =
      ca.contrato) as valoratualizadocontrato, ca.DTPUBLICACAO as datapublicacao, con.VEICPUB as
      veiculodivulgacao, case ca.TipoHist when 'Acréscimo' then 1 when 'Diminuição' then 2 else
      3 end as tipoAlteracaoValor
from CONTRATOSADITAMENTO ca
  left join contratos con on (con.codigo = ca.contrato)
  left join CONTRATOS_DOTACAO cd on (cd.contrato = con.codigo)
  left join tabempresa te on (te.empresa = con.empresa)
where extract(month from ca.DTLAN) = '03'
  and extract(year from ca.DTLAN) = '2016'
  and con.empresa = '1'
  and con.tipoco not in ('04','05')
order by 5,6,9
)"},
    {"CONTRATOS_unit", R"(
SELECT substring(CODLO from 1 for 2)||'0'||substring(CODLO from 5 for 2) as codunidade
FROM CONTRATOS_DOTACAO
WHERE Contrato = '0001/2016'
)"},
    {"CONV", R"(
select *
from TabEmpresa
Where Empresa = '0'
)"},
    {"CTB_accounts", R"(
SELECT COALESCE(CODIGO_TCE,CONTA) as CodCtb,
  banco,
  agencia_xml as Agencia,
  dvagencia_xml as AgenciaDV,
  conta_xml as ContaBancaria,
  dv_conta_xml as ContaBancariaDV,
  CASE WHEN Balco LIKE '3114%' THEN '02' ELSE '01' END AS TipoConta,
  CASE WHEN Balco LIKE '3114%' THEN Coalesce(TipoAplicMG,'') ELSE '' END AS TipoAplicacao,
  '' as NroSeqAplicacao,
  Nome_Completo as descContaBancaria,
  '2' as ContaConvenio,
  '' as NroConvenio,
  '' as DtAssConvenio
FROM descon
WHERE Balco not like '3111%'
  AND EMPRESA = '1'
  AND DTLAN BETWEEN '01.03.2016'
  AND '31.03.2016'
)"},
    {"CTB_opening", R"(
select COALESCE(a.CODIGO_TCE,a.CONTA) as CodCtb,
  a.fongrupo||a.fonCodigo as FonteRecurso,
  sum ( b.credi - b.debit ) as SaldoInicial
from ordcai b
  inner join descon a on a.conta = b.conta
where a.balco not like '3111%'
  and a.empresa = '1'
  and (b.dtlan < '01.03.2016')
GROUP BY 1,2
)"},
    {"CTB_closing", R"(
select COALESCE(a.CODIGO_TCE,a.CONTA) as CodCtb,
  a.CONTA as Conta,
  a.fongrupo||a.fonCodigo as FonteRecurso,
  sum ( b.credi - b.debit ) as SaldoFinal
from ordcai b
  inner join descon a on a.conta = b.conta
where a.balco not like '3111%'
  and a.empresa = '1'
  and (b.dtlan <= '31.03.2016')
GROUP BY 1,2,3
)"},
    {"CTB_statement", R"(
SELECT E.NLANC,
  O.FonGrupo||O.FonCodigo AS FonteRecurso,
  CASE WHEN E.DEBIT < 0 THEN 'E' WHEN E.CREDIT < 0 THEN 'S' WHEN E.DEBIT > 0 THEN 'S' WHEN
      E.CREDIT > 0 THEN 'E' END AS ENTRADASAIDA,
  CASE WHEN E.DEBIT < 0 THEN E.DEBIT*-1 WHEN E.CREDIT < 0 THEN E.CREDIT*-1 WHEN E.DEBIT > 0 THEN
      E.DEBIT WHEN E.CREDIT > 0 THEN E.CREDIT END AS VALOR
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN DESCON O ON O.CONTA = E.conta
WHERE E.DEBIT <> 0 OR E.CREDIT <> 0
)"},
    {"CTB_01", R"(
SELECT O.FonGrupo||O.FonCodigo AS FonteRecurso,
  SUM(E.CREDIT) AS ValorEntrada
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN RECEIT R ON R.ordcre = E.ordcre
  INNER JOIN RECDIS D ON D.ficha = R.ficha
  INNER JOIN DESCON O ON O.CONTA = E.conta
WHERE E.CREDIT > 0
  AND E.NTRANSF IS NULL
  AND NOT ( D.CODRE LIKE '1325%' OR D.CODRE LIKE '1326%' OR D.CODRE LIKE '1327%' OR D.CODRE LIKE
      '1328%')
  AND D.EXTRA = 'N'
GROUP BY 1
)"},
    {"CTB_05", R"(
SELECT COALESCE(O.CODIGO_TCE,O.Conta) AS ContaOrigem,
  O.FonGrupo||O.FonCodigo AS FROrigem,
  SUM(E.CREDIT) AS ValorEntrada
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN transferencia T ON T.NTransf = E.NTransf
  INNER JOIN DESCON O ON O.CONTA = T.contaorigem
WHERE e.Ntransf IS NOT NULL
  AND e.OrdCre IS NULL
GROUP BY 1,2
)"},
    {"CTB_12", R"(
SELECT O.FonGrupo||O.FonCodigo AS FonteRecurso,
  SUM(E.CREDIT) AS ValorEntrada
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN ORDCRE C ON C.ordcre = E.ordcre
  INNER JOIN DESCON O ON O.CONTA = E.conta
WHERE C.transfentidade IS NOT NULL
GROUP BY 1
)"},
    {"CTB_02", R"(
SELECT O.FonGrupo||O.FonCodigo AS FonteRecurso,
  SUM(E.CREDIT)*-1 AS ValorSaida
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN RECEIT R ON R.ordcre = E.ordcre
  INNER JOIN RECDIS D ON D.ficha = R.ficha
  INNER JOIN DESCON O ON O.CONTA = E.conta
WHERE E.CREDIT < 0
  AND E.NTRANSF IS NULL
  AND D.CODRE LIKE '9%'
  AND D.extra = 'N'
GROUP BY 1
)"},
    {"CTB_06", R"(
SELECT O.FonGrupo||O.FonCodigo as FROrigem,
  COALESCE(D.CODIGO_TCE,D.Conta) AS ContaDestino,
  D.FonGrupo||D.FonCodigo as FRDestino,
  SUM(E.DEBIT) AS vlTransfer
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN TRANSFERENCIA T ON T.NTRANSF = E.NTRANSF
  INNER JOIN DESCON O ON O.CONTA = T.CONTAORIGEM
  INNER JOIN DESCON D ON D.CONTA = T.CONTADESTINO
GROUP BY 1,2,3
)"},
    {"CTB_08", R"(
SELECT O.FonGrupo||O.FonCodigo AS FonteRecurso,
  SUM(E.DEBIT) AS ValorOP
FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E
  INNER JOIN DESCON O ON O.CONTA = E.CONTA
  INNER JOIN ORDPAG P ON P.ORDPGSEQ = E.ORDPG
  INNER JOIN SUBORD S ON S.ordpg = P.ordpg
  INNER JOIN DESPES D ON D.PKEMP = S.pkemp
WHERE ((E.Cheqn IS NULL) OR (E.Cheqn <> 'DESCON'))
  AND E.ntransf is null
  AND D.TPEM <> 'EX' OR ( D.TPEM = 'EX' AND D.ano_resto is NULL )
GROUP BY 1
)"},
    {"CAIXA_opening", R"(
select sum ( b.credi - b.debit ) as SaldoInicial
from ordcai b
  inner join descon a on a.conta = b.conta
where a.balco like '3111%'
  and a.empresa = '1'
  and (b.dtlan < '01.03.2016')
)"},
    {"CAIXA_source_closing", R"(
select A.FONGRUPO||A.FONCODIGO AS FonteRecurso,
  sum ( b.credi - b.debit ) as SaldoFinal
from ordcai b
  inner join descon a on a.conta = b.conta
where a.balco like '3111%'
  and a.empresa = '1'
  and (b.dtlan <= '31.03.2016')
group by 1
)"},
    {"CAIXA_01", R"(
SELECT RD.FONGRUPO||RD.FONCODIGO AS FonteRecurso,
  CAST(SUM(R.Varec) AS NUMERIC(14,2)) AS ValorEntrada
FROM RECEIT r
  INNER JOIN DESCON D ON (D.CONTA=R.CONTA)
  INNER JOIN RECDIS RD ON (RD.FICHA = R.FICHA)
WHERE D.EMPRESA = '1'
  AND D.balco like '3111%'
  AND EXTRACT(YEAR FROM R.DTLAN) = '2016'
  AND EXTRACT(MONTH FROM R.DTLAN) = '03'
  AND RD.EXTRA = 'N'
GROUP BY 1
)"},
    {"CAIXA_03", R"(
SELECT COALESCE(D.CODIGO_TCE,D.Conta) AS ContaDestino,
  D.FonGrupo||D.FonCodigo as FRDestino,
  COALESCE(O.CODIGO_TCE,O.Conta) AS ContaOrigem,
  O.FonGrupo||O.FonCodigo as FROrigem,
  COALESCE(SUM(T.VALOR), 0) AS vlTransfer
FROM TRANSFERENCIA T
  INNER JOIN DESCON O ON O.CONTA = T.CONTAORIGEM
  INNER JOIN DESCON D ON D.CONTA = T.CONTADESTINO
WHERE D.EMPRESA = '1'
  AND D.balco like '3111%'
  AND EXTRACT(YEAR FROM T.DTLAN) = '2016'
  AND EXTRACT(MONTH FROM T.DTLAN) = '03'
GROUP BY 1,2,3,4
)"},
    {"CAIXA_04", R"(
SELECT COALESCE(D.CODIGO_TCE,D.Conta) AS ContaDestino,
  D.FonGrupo||D.FonCodigo as FRDestino,
  O.Conta AS ContaOrigem,
  O.FonGrupo||O.FonCodigo as FROrigem,
  COALESCE(SUM(T.VALOR), 0) AS vlTransfer
FROM TRANSFERENCIA T
  INNER JOIN DESCON O ON O.CONTA = T.CONTAORIGEM
  INNER JOIN DESCON D ON D.CONTA = T.CONTADESTINO
WHERE D.EMPRESA = '1'
  AND O.balco like '3111%'
  AND EXTRACT(YEAR FROM T.DTLAN) = '2016'
  AND EXTRACT(MONTH FROM T.dtlan) = '03'
GROUP BY 1,2,3,4
)"},
    {"CAIXA_06", R"(
SELECT COALESCE(H.CODIGO_TCE,H.CONTA),
  H.FONGRUPO||H.FONCODIGO AS FonteRecurso,
  CAST(SUM(A.VALOR) AS NUMERIC(14,2)) AS ValorOP
FROM RATEIO_PAGAMENTO A
  INNER JOIN ORDPAG O ON O.ORDPG = A.ORDPG
  INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
  INNER JOIN DESDIS B ON B.FICHA = E.FICHA
  INNER JOIN DESCON H ON H.CONTA = A.CONTA
WHERE B.EMPRESA = '1'
  AND H.balco like '3111%'
  AND EXTRACT(YEAR FROM A.DTLAN) = '2016'
  AND EXTRACT(MONTH FROM A.DTLAN) = '03'
  AND B.EXTRA = 'N'
  AND A.CHEQN <> 'DESCONTO'
GROUP BY 1,2
)"},
    {"EMP", R"(
select distinct '10' as tiporegistro,
  te.CODAUDESP as CodigoORGAO,
  DD.PODER || '0'|| DD.UNIDADE as codunidade,
  dd.FUNCAO as CODFUNCAO,
  dd.SUBFUNCAO as CODSUBFUNCAO,
  dd.PROGRAMA as CODPROGRAMA,
  dd.PROJATIV as IDACAO,
  D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO as elementodespesa,
  D.DESDOBRO as subelemento,
  TC.TIPO_CAT as TipoCategoria,
  dd.FonGrupo || dd.FonCodigo as codfonterecursos,
  D.NEMPG as NROEMPENHO,
  d.datae as dtempenho,
  case when d.TPEM in ('OR','AD') then 1 when d.TPEM = 'ES' then 2 when d.TPEM = 'GL' then 3 end
      as modalidadeempenho,
  case when d.ELEMENTO = 71 then '02' else '01' end as tpempenho,
  d.VADEM as vlbruto,
  df.nome as nomecredor,
  case when df.codtip = '02' then '1' when df.codtip = '01' then '2' else ' ' end as
      tipodocumento,
  case when df.codtip in ('02','01') then df.insmf else ' ' end as nrodocumento,
  substring(trim(d.PRODU) from 1 for 255) as EspecificacaoEmpenho,
  case when d.CONTRATO is not null then 1 else 2 end as despdeccontrato,
  d.CONTRATO as nrocontrato,
  con.DTASSI as dataassinaturacontrato,
  case when d.FUNDLEGAL in ('DISPENSA', 'INEXIGIBILIDADE (ART. 25)') then 3 when d.FUNDLEGAL =
      'LICITAÇÃO' then 2 else 1 end as DESPDECLICITACAO,
  case when d.LICIT like '%INEXIGIBILIDADE%' then '2' when d.LICIT like '%DISPENSA%' then '1'
      else '' end as TipoProcesso,
  D.ProcLic as NROPROCESSOLICITATORIO,
  D.NumLic as NumLic
from despes D
  left join desdis dd on (dd.ficha = d.ficha)
  left join TABEMPRESA te on (te.empresa = dd.empresa)
  left join tabcatec tc on (tc.CATEGORIA = d.CATEGORIA and tc.GRUPO = d.GRUPO and tc.MODALIDADE
      = d.MODALIDADE and tc.ELEMENTO = d.ELEMENTO and tc.DESDOBRO = d.DESDOBRO)
  left join desfor df on (df.CODIF = d.CODIF)
  left join CONTRATOS con on (con.CODIGO = D.CONTRATO)
where dd.EXTRA = 'N'
  and d.TPEM in ('OR','GL','ES','AD' )
  and extract(month from d.datae) = '03'
  and dd.empresa = '1'
  and extract(year from d.datae) = (select mexer from cadcli)
order by 11,12
)"},
    {"EMP_reinforcements", R"(
select distinct te.CODAUDESP as codorgao3,
  DD.PODER || '0'||DD.UNIDADE as codunidade3,
  (select x.nempg from despes x where x.PKEMP = dp.pkempa) as nroempenho3,
  dp.datae as dtempenho3,
  dp.datae as dtreforco,
  dp.nempg as nroreforco,
  dd.FonGrupo || dd.FonCodigo as codfonterecursos,
  dp.vadem as vlreforco
from despes DP
  left join DESDIS dd on (dd.ficha = dp.ficha)
  left join tabempresa te on (te.empresa = dd.empresa)
where dp.REFORCO ='S'
  and extract(month from dp.datae) = '03'
  and dd.empresa = '1'
)"},
    {"EMP_authoriser", R"(
select first 1 *
from ordenper
where empresa = 1
  and ( '15.03.2016' between ordenper.PerInici and ordenper.PerFinal )
  and ( ordenper.Tipo_Operacao = '1' )
)"},
    {"EMP_procurement", R"(
select first 1 TRIM(COALESCE(CadLic.EXECUCAO_OBRA, '2')) as Execucao_Obra,
  CADLIC.Licit
FROM CADLICITACAO
  INNER JOIN CADLIC ON CADLIC.numlic = CADLICITACAO.numlic
where CadLicitacao.NLicitacao = 12
  AND CADLIC.Licit IN ( 'INEXIGIBILIDADE','DISPENSA','OBRA DISPENSA' )
)"},
    {"EMP_contract", R"(
select first 1 SUBSTRING(CODIGO FROM 1 FOR 4) as NROCONTRATO1,
  CONTRATONUM as NROCONTRATO2
FROM CONTRATOS
where CODIGO = '0001/2016'
)"},
    {"EMP_addendum", R"(
select first 1 TERMO as TERMO
FROM CONTRATOSADITAMENTO
where CONTRATO = '0001/2016'
)"},
    {"ANL", R"(
select '10' as TIPOREGISTRO,
  te.CODAUDESP as CodigoORGAO,
  DD.PODER || '0'||DD.UNIDADE as codunidade,
  (select x.NEMPG from DESPES x where x.PKEMP = D.PKEMPA) as NROEMPENHO,
  (select x.DATAE from DESPES x where x.PKEMP = D.PKEMPA) as DTEMPENHO,
  D.DATAE as DTANULACAO,
  D.NEMPG as NROANULACAO,
  '1' as TIPOANULACAO,
  substring(trim(D.PRODU) from 1 for 200) as ESPECANULACAOEMPENHO,
  D.VADEM as VLANULACAOFONTE,
  dd.FonGrupo || dd.FonCodigo as codfonterecursos
from DESPES D
  left join desdis dd on (dd.FICHA = D.FICHA)
  left join TABEMPRESA TE on (TE.EMPRESA = dd.EMPRESA)
where D.TPEM IN ('AN', 'DA')
  and d.vadem<0
  and dd.EXTRA = 'N'
  and extract(month from D.DATAE) = '03'
  and TE.EMPRESA = '1'
  and extract(year from d.datae) = (select mexer from cadcli)
order by 4
)"},
    {"RSP_balances", R"(
select d.ano_resto as ExercicioEmpenho,
  d.nempg as NroEmpenho,
  d.datae as DtEmpenho,
  d.codlo_ant as CodLo_Ant,
  d.cfpro_ant as Cfpro_ant,
  d.catec_ant as Catec_Ant,
  case when df.codtip = '02' then 1 when df.codtip = '01' then 2 else 3 end as
      TipoDocumentoCredor,
  case when df.codtip in ('02','01') then df.insmf else df.codif end as NroDocumentoCredor,
  sum(d.vadem) as VlOriginal,
  sum(case when dd.rproc = 'S' then d.vadem else 0 end) as VlSaldoAntProce,
  sum(case when dd.rproc = 'N' then d.vadem else 0 end) as VlSaldoAntNaoProc
from despes d
  inner join desdis dd on (dd.ficha = d.ficha)
  inner join desfor df on (df.codif = d.codif)
where dd.balco LIKE '3211%'
  and dd.empresa = '1'
  and d.vadem > 0
group by 1,2,3,4,5,6,7,8
order by 1,2
)"},
    {"RSP_sources", R"(
select d.ano_resto as ExercicioEmpenho,
  d.nempg as NroEmpenho,
  d.frg || d.frc as CodFonteRecursos,
  sum(d.vadem) as VlOriginal,
  sum(case when dd.rproc = 'S' then d.vadem else 0 end) as VlSaldoAntProce,
  sum(case when dd.rproc = 'N' then d.vadem else 0 end) as VlSaldoAntNaoProc
from despes d
  inner join desdis dd on (dd.ficha = d.ficha)
  inner join desfor df on (df.codif = d.codif)
where dd.balco LIKE '3211%'
  and dd.empresa = '1'
  and d.vadem > 0
group by 1,2,3
order by 1,2,3
)"},
    {"RSP_movements", R"(
select d.pkemp as codreduzido2,
  te.codaudesp as CODORGAO2,
  d.codlo_ant,
  d.Cfpro_ant,
  d.Catec_Ant,
  coalesce(d.frg,'1') || coalesce(d.frc,'00') as codfonterecursos2,
  (select x.nempg from despes x where x.pkemp = d.pkempa) as nroempenho2,
  (select x.datae from despes x where x.pkemp = d.pkempa) as dtempenho2,
  d.Ano_Resto as exercicioEmpenho2,
  case when df.codtip = '02' then 1 when df.codtip = '01' then 2 else 3 end as
      tipodocumentocredor,
  df.insmf as nrodocumentocredor,
  df.nome as nomecredor,
  case when dd.rproc = 'S' then 1 else 2 end as tiporestospagar,
  '1' as tipomovimento,
  d.DATAE as dtmovimentacao,
  d.vadem as vlmovimentacao,
  (select x.vadem from despes x where x.pkemp = d.pkempa) as vlsaldoanterior,
  ' ' as codorgaoencampatribuic,
  dd.poder || '0' || dd.unidade as codUnidade,
  dd.rproc as tipoproc
from despes d
  left join desdis dd on (dd.ficha = d.ficha)
  left join tabempresa te on (te.empresa = dd.empresa)
  left join desfor df on (df.codif = d.codif)
where dd.balco like '3211%'
  and d.vadem <0
  and extract(month from D.DATAE) = '03'
  and dd.empresa = '1'
ORDER BY 2
)"},
    {"LQD", R"(
select '10' as tiporegistro,
  RIGHT('0000000'||v.pkemp,7) || RIGHT('0000000'||v.numsub,7) as codreduzido,
  te.CODAUDESP as CodigoORGAO,
  DD.PODER || '0' || DD.UNIDADE as codunidade,
  case when dd.balco like '3211%' then 2 else 1 end as tpliquidacao,
  d.nempg as nroempenho,
  d.datae as dtempenho,
  v.datae as dtliquidacao,
  v.numsub as nroliquidacao,
  v.vadem as vlliquidacao,
  te.NOME_ORDENA as nomeliquidante,
  rp.CPF as cpfliquidante,
  dd.fongrupo || dd.foncodigo as codfonterecursos
from viewliq v
  left join despes d on (d.pkemp = v.pkemp)
  left join desdis dd on (dd.ficha = d.ficha)
  left join tabempresa te on (te.empresa = dd.empresa)
  left join ordenper rp on (rp.codper = v.codper)
where v.vadem>0
  and extract(year from v.datae) = (select mexer from cadcli)
  and ((dd.balco not like '3211%' and dd.extra<>'S') or (dd.extra='N'))
  and dd.empresa = '1'
  and extract(month from v.datae) = '03'
order by 6,9
)"},
    {"LQD_competence", R"(
select '12' as tiporegistro,
  RIGHT('0000000'||v.pkemp,7) || RIGHT('0000000'||v.numsub,7) as codreduzido2,
  extract(month from v.datae) as mescompetencia,
  extract(year from v.datae) as exerciciocompetencia,
  sum(v.vadem) as vldespexercant
from VIEWLIQ v
  left join despes d on (d.pkemp = v.pkemp)
  left join desdis dd on (dd.ficha = d.ficha)
where v.vadem>0
  and (d.catec like '3.1.__.91%' or d.catec like '3.1.__.92%')
  and extract(year from v.datae) < (select mexer from cadcli)
  and dd.empresa = '1'
group by 1,2,3,4
)"},
    {"LQD_person_register", R"(
select first 1 insmf
from desfor
where ( codtip = '02' )
  and ( insmf = '123.456.789-09' )
)"},
    {"ALQ", R"(
select '10' as tiporegistro,
  RIGHT('0000000'||V.pkemp,7) || RIGHT('0000000'||V.numsub,7) as CODREDUZIDO,
  te.CODAUDESP as CodigoORGAO,
  DD.PODER || '0' || DD.UNIDADE as codunidade,
  D.nempg as NROEMPENHO,
  case when D.tpem = 'DA' then (select x.datae from despes x where x.pkemp = D.pkempa) else
      D.datae end as DTEMPENHO,
  case when D.tpem = 'DA' then (select first 1 y.datae from viewliq y where y.pkemp = D.pkempa)
      else (select y.datae from viewliq y where y.pkemp = V.pkemp and y.numsub = V.NUMSUBA) end
      as DTLIQUIDACAO,
  V.NUMSUB as NROLIQUIDACAOANL,
  V.DATAE as DTANULACAOLIQ,
  case when D.tpem = 'DA' then v.numsub else v.NUMSUBA end as NROLIQUIDACAO,
  case when dd.balco like '3211%' then 2 else 1 end as tpliquidacao,
  V.vadem as VLANULADO,
  dd.fongrupo || dd.foncodigo as codfonterecursos
from VIEWLIQ V
  left join DESPES D on (D.PKEMP = V.PKEMP)
  left join DESDIS dd on (dd.ficha = D.ficha)
  left join tabempresa te on (te.empresa = dd.empresa)
where extract(year from V.DATAE) = (select mexer from CADCLI)
  and DD.EMPRESA = '1'
  and V.vadem <0
  and extract(month from V.DATAE) = '03'
ORDER BY 5, 6,8,9
)"},
    {"EXT_new_codes", R"(
WITH RECURSIVE TabTipoExtraJaCriado AS (SELECT DISTINCT TE.Codigo FROM receit R INNER JOIN
      recdis RD ON RD.FICHA = R.FICHA INNER JOIN extra E ON E.extra = RD.ficha_extra AND
      E.empresa = RD.empresa INNER JOIN Tipo_Extra TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE
      RD.EXTRA = 'S' AND RD.empresa = 1 AND E.BALCO NOT LIKE '3211%' AND EXTRACT(YEAR FROM
      R.DTREC) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM R.DTREC) < 03 UNION SELECT
      DISTINCT TE.Codigo FROM RATEIO_PAGAMENTO RP INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP
      INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA
      AND E.empresa = DD.EMPRESA INNER JOIN TIPO_EXTRA TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE
      DD.EXTRA = 'S' AND DD.EMPRESA = 1 AND E.BALCO NOT LIKE '3211%' AND (RP.CHEQN <> 'DESCONTO'
      OR RP.CHEQN IS NULL) AND EXTRACT(YEAR FROM RP.DTLAN) = (SELECT MEXER FROM CADCLI) AND
      EXTRACT(MONTH FROM RP.DTLAN) < 03 UNION SELECT DISTINCT TE.Codigo FROM TransfEntidade T
      INNER JOIN DESPES DP ON DP.TransfEntidade = T.transfentidade INNER JOIN DESDIS DD ON
      DD.FICHA = DP.FICHA INNER JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA AND E.empresa =
      DD.EMPRESA INNER JOIN TIPO_EXTRA TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE DD.EXTRA = 'S'
      AND DD.EMPRESA = 1 AND EXTRACT(YEAR FROM T.DTLAN) = (SELECT MEXER FROM CADCLI) AND
      EXTRACT(MONTH FROM T.DTLAN) < 03)
SELECT COALESCE(TE.CODIGO_TCE,TE.Codigo) AS CodExt,
  TE.CodTipo AS TipoLancamento,
  TE.CodSubTipo AS SubTipo,
  TE.CodDesdSubTipo AS DesdobraSubTipo,
  TE.Descr_SubTipo AS DescExtraOrc
FROM Tipo_Extra TE
WHERE TE.Codigo NOT IN (SELECT Codigo FROM TabTipoExtraJaCriado)
  AND TE.Codigo IN (SELECT E.COD_TIPOEXTRA FROM receit R INNER JOIN recdis RD ON RD.FICHA =
      R.FICHA INNER JOIN extra E ON E.extra = RD.ficha_extra AND E.empresa = RD.empresa WHERE
      RD.EXTRA = 'S' AND RD.empresa = 1 AND E.BALCO NOT LIKE '3211%' AND EXTRACT(YEAR FROM
      R.DTREC) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM R.DTREC) = 03)
UNION
SELECT COALESCE(TE.CODIGO_TCE,TE.Codigo) AS CodExt,
  TE.CodTipo AS TipoLancamento,
  TE.CodSubTipo AS SubTipo,
  TE.CodDesdSubTipo AS DesdobraSubTipo,
  TE.Descr_SubTipo AS DescExtraOrc
FROM Tipo_Extra TE
WHERE TE.Codigo NOT IN (SELECT Codigo FROM TabTipoExtraJaCriado)
  AND TE.Codigo IN (SELECT E.COD_TIPOEXTRA FROM RATEIO_PAGAMENTO RP INNER JOIN DESPES DP ON
      DP.PKEMP = RP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER JOIN EXTRA E ON
      E.extra = DD.FICHA_EXTRA AND E.empresa = DD.EMPRESA WHERE DD.EXTRA = 'S' AND DD.EMPRESA =
      1 AND E.BALCO NOT LIKE '3211%' AND (RP.CHEQN <> 'DESCONTO' OR RP.CHEQN IS NULL) AND
      EXTRACT(YEAR FROM RP.DTLAN) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM RP.DTLAN)
      = 03)
UNION
SELECT COALESCE(TE.CODIGO_TCE,TE.Codigo) AS CodExt,
  TE.CodTipo AS TipoLancamento,
  TE.CodSubTipo AS SubTipo,
  TE.CodDesdSubTipo AS DesdobraSubTipo,
  TE.Descr_SubTipo AS DescExtraOrc
FROM Tipo_Extra TE
WHERE TE.Codigo NOT IN (SELECT Codigo FROM TabTipoExtraJaCriado)
  AND TE.Codigo IN (SELECT E.COD_TIPOEXTRA FROM TransfEntidade T INNER JOIN DESPES DP ON
      DP.TransfEntidade = T.transfentidade INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER
      JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA AND E.empresa = DD.EMPRESA WHERE DD.EXTRA = 'S'
      AND DD.EMPRESA = 1 AND EXTRACT(YEAR FROM T.DTLAN) = (SELECT MEXER FROM CADCLI) AND
      EXTRACT(MONTH FROM T.DTLAN) = 03)
ORDER BY 2,3,4
)"},
    {"EXT_balances", R"(
WITH RECURSIVE TabExtra AS (SELECT 'RECEITAS' AS Tipo, TE.Codigo AS CodExt, RD.fongrupo ||
      RD.foncodigo AS CodFonteRecurso, -(SELECT COALESCE(SUM(R5.VAREC),0) FROM receit R5 INNER
      JOIN recdis RD5 ON RD5.FICHA = R5.FICHA INNER JOIN extra E5 ON E5.extra = RD5.ficha_extra
      AND E5.empresa = RD5.empresa INNER JOIN Tipo_Extra TE5 ON TE5.Codigo = E5.COD_TIPOEXTRA
      WHERE TE5.codigo = TE.Codigo AND RD5.EXTRA = 'S' AND RD5.empresa = 1 AND EXTRACT(YEAR FROM
      R5.DTREC) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM R5.DTREC) < 03) AS
      VlAnterior, 0 AS VlDebito, (SELECT COALESCE(SUM(R6.VAREC),0) FROM receit R6 INNER JOIN
      recdis RD6 ON RD6.FICHA = R6.FICHA INNER JOIN extra E6 ON E6.extra = RD6.ficha_extra AND
      E6.empresa = RD6.empresa WHERE E6.COD_TIPOEXTRA = TE.Codigo AND RD6.EXTRA = 'S' AND
      RD6.empresa = 1 AND EXTRACT(YEAR FROM R6.DTREC) = (SELECT MEXER FROM CADCLI) AND
      EXTRACT(MONTH FROM R6.DTREC) = 03) AS VlCredito FROM receit R INNER JOIN recdis RD ON
      RD.FICHA = R.FICHA INNER JOIN extra E ON E.extra = RD.ficha_extra AND E.empresa =
      RD.empresa INNER JOIN Tipo_Extra TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE RD.EXTRA = 'S'
      AND RD.empresa = 1 AND E.BALCO NOT LIKE '3211%' AND EXTRACT(YEAR FROM R.DTREC) = (SELECT
      MEXER FROM CADCLI) AND EXTRACT(MONTH FROM R.DTREC) <= 03 GROUP BY 1,2,3 UNION ALL SELECT
      'DESPESAS' AS Tipo, TE.Codigo AS CodExt, DD.fongrupo || DD.foncodigo AS CodFonteRecurso,
      (SELECT COALESCE(SUM(RP5.VALOR + RP5.DESCO),0) FROM RATEIO_PAGAMENTO RP5 INNER JOIN DESPES
      DP5 ON DP5.PKEMP = RP5.PKEMP INNER JOIN DESDIS DD5 ON DD5.FICHA = DP5.FICHA INNER JOIN
      EXTRA E5 ON E5.extra = DD5.FICHA_EXTRA AND E5.empresa = DD5.EMPRESA WHERE E5.COD_TIPOEXTRA
      = TE.Codigo AND EXTRACT(YEAR FROM RP5.DTLAN) = (SELECT MEXER FROM CADCLI) AND
      EXTRACT(MONTH FROM RP5.DTLAN) < 03) AS VlAnterior, (SELECT COALESCE(SUM(RP6.VALOR +
      RP6.DESCO),0) FROM RATEIO_PAGAMENTO RP6 INNER JOIN DESPES DP6 ON DP6.PKEMP = RP6.PKEMP
      INNER JOIN DESDIS DD6 ON DD6.FICHA = DP6.FICHA INNER JOIN EXTRA E6 ON E6.extra =
      DD6.FICHA_EXTRA AND E6.empresa = DD6.EMPRESA WHERE E6.COD_TIPOEXTRA = TE.Codigo AND
      EXTRACT(YEAR FROM RP6.DTLAN) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM
      RP6.DTLAN) = 03) AS VlDebito, 0 AS VlCredito FROM RATEIO_PAGAMENTO RP INNER JOIN DESPES DP
      ON DP.PKEMP = RP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER JOIN EXTRA E ON
      E.extra = DD.FICHA_EXTRA AND E.empresa = DD.EMPRESA INNER JOIN TIPO_EXTRA TE ON TE.Codigo
      = E.COD_TIPOEXTRA WHERE DD.EXTRA = 'S' AND DD.EMPRESA = 1 AND E.BALCO NOT LIKE '3211%' AND
      (RP.CHEQN <> 'DESCONTO' OR RP.CHEQN IS NULL) AND EXTRACT(YEAR FROM RP.DTLAN) = (SELECT
      MEXER FROM CADCLI) AND EXTRACT(MONTH FROM RP.DTLAN) <= 03 GROUP BY 1,2,3 UNION ALL SELECT
      'TRANSFERENCIAS' AS Tipo, TE.Codigo AS CodExt, DD.fongrupo || DD.foncodigo AS
      CodFonteRecurso, (SELECT COALESCE(SUM(T5.VALOR),0) FROM TransfEntidade T5 INNER JOIN
      DESPES DP5 ON DP5.TransfEntidade = T5.transfentidade INNER JOIN DESDIS DD5 ON DD5.FICHA =
      DP5.FICHA INNER JOIN EXTRA E5 ON E5.extra = DD5.FICHA_EXTRA AND E5.empresa = DD5.EMPRESA
      WHERE E5.COD_TIPOEXTRA = TE.Codigo AND EXTRACT(YEAR FROM T5.DTLAN) = (SELECT MEXER FROM
      CADCLI) AND EXTRACT(MONTH FROM T5.DTLAN) < 03) AS VlAnterior, 0 AS VlDebito, (SELECT
      COALESCE(SUM(T6.VALOR),0) FROM TransfEntidade T6 INNER JOIN DESPES DP6 ON
      DP6.TransfEntidade = T6.transfentidade INNER JOIN DESDIS DD6 ON DD6.FICHA = DP6.FICHA
      INNER JOIN EXTRA E6 ON E6.extra = DD6.FICHA_EXTRA AND E6.empresa = DD6.EMPRESA WHERE
      E6.COD_TIPOEXTRA = TE.Codigo AND EXTRACT(YEAR FROM T6.DTLAN) = (SELECT MEXER FROM CADCLI)
      AND EXTRACT(MONTH FROM T6.DTLAN) = 03) AS VlCredito FROM TransfEntidade T INNER JOIN
      DESPES DP ON DP.TransfEntidade = T.transfentidade INNER JOIN DESDIS DD ON DD.FICHA =
      DP.FICHA INNER JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA AND E.empresa = DD.EMPRESA INNER
      JOIN TIPO_EXTRA TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE DD.EXTRA = 'S' AND DD.EMPRESA = 1
      AND EXTRACT(YEAR FROM T.DTLAN) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM
      T.DTLAN) <= 03 GROUP BY 1,2,3)
SELECT COALESCE(TE.CODIGO_TCE,CodExt) AS CODEXT,
  CodFonteRecurso,
  COALESCE(SUM(VlAnterior),0) AS VlSaldoAnteriorFonte,
  COALESCE(SUM(VlDebito),0) AS VlDebitoFonte,
  COALESCE(SUM(VlCredito),0) AS VlCreditoFonte
FROM TabExtra JOIN TIPO_EXTRA TE ON TE.CODIGO = TABEXTRA.CODEXT
GROUP BY 1,2
)"},
    {"EXT_entries", R"(
WITH RECURSIVE TabLancamento AS (SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, RD.fongrupo
      || RD.foncodigo AS CodFonteRecurso, '1' AS Categoria, CAST(REC.DTREC AS DATE) AS
      DtLancamento, sum(REC.VAREC) AS VLLANCAMENTO FROM receit REC INNER JOIN recdis RD ON
      RD.FICHA = REC.FICHA INNER JOIN extra E ON E.extra = RD.ficha_extra AND E.empresa =
      RD.empresa INNER JOIN Tipo_Extra TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE RD.EXTRA = 'S'
      AND RD.empresa = 1 AND E.BALCO NOT LIKE '3211%' AND EXTRACT(YEAR FROM REC.DTREC) = (SELECT
      MEXER FROM CADCLI) AND EXTRACT(MONTH FROM REC.DTREC) = 03 AND REC.VAREC > 0 GROUP BY
      1,2,3,4 UNION SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, DD.fongrupo ||
      DD.foncodigo AS CodFonteRecurso, '2' AS Categoria, RP.dtlan AS DtLancamento, sum(RP.VALOR
      + RP.DESCO) AS VLLANCAMENTO FROM RATEIO_PAGAMENTO RP INNER JOIN DESPES DP ON DP.PKEMP =
      RP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER JOIN EXTRA E ON E.extra =
      DD.FICHA_EXTRA AND E.empresa = DD.EMPRESA INNER JOIN TIPO_EXTRA TE ON TE.Codigo =
      E.COD_TIPOEXTRA WHERE DD.EXTRA = 'S' AND DD.EMPRESA = 1 AND E.BALCO NOT LIKE '3211%' AND
      (RP.CHEQN <> 'DESCONTO' OR RP.CHEQN IS NULL) AND EXTRACT(YEAR FROM RP.DTLAN) = (SELECT
      MEXER FROM CADCLI) AND EXTRACT(MONTH FROM RP.DTLAN) = 03 AND RP.VALOR + RP.DESCO > 0 GROUP
      BY 1,2,3,4)
SELECT distinct *
FROM TabLancamento
)"},
    {"EXT_orders", R"(
SELECT DISTINCT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt,
  DD.fongrupo || DD.foncodigo AS CodFonteRecurso,
  CAST(RP.dtlan AS DATE) AS dtPagamento,
  op.OrdPgSeq AS NroOp,
  '01'||0||'001' AS CodUnidade,
  case when df.CODTIP = '01' then '2' when df.codtip = '02' then '1' else '' end AS
      tipodocumentocredor,
  df.INSMF AS nroDocumentoCredor,
  substring(coalesce(op.PRODU, dp.PRODU) from 1 for 200) AS especificacaoop,
  G.cpf AS CpfRespPgto,
  sum(rp.VALOR) AS vlop
FROM RATEIO_PAGAMENTO RP
  INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP
  INNER JOIN ordpag op ON op.ORDPG = RP.ORDPG
  INNER JOIN desfor df ON df.codif = DP.codif
  INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
  INNER JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA
  AND E.empresa = DD.EMPRESA
  INNER JOIN TIPO_EXTRA TE ON TE.Codigo = E.COD_TIPOEXTRA
  LEFT JOIN Responsaveis G ON G.Empresa = DD.EMPRESA
  AND G.TIPO_RELAT = 'TESOUREIRO'
WHERE DD.EXTRA = 'S'
  AND DD.EMPRESA = 1
  AND E.BALCO NOT LIKE '3211%'
  AND (RP.CHEQN <> 'DESCONTO' OR RP.CHEQN IS NULL)
  AND EXTRACT(YEAR FROM RP.DTLAN) = (SELECT MEXER FROM CADCLI)
  AND EXTRACT(MONTH FROM RP.DTLAN) = 03
GROUP BY 1,2,3,4,5,6,7,8,9
)"},
    {"EXT_documents", R"(
SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt,
  DD.fongrupo || DD.foncodigo AS CodFonteRecurso,
  CAST(RP.dtlan AS DATE) AS dtPagamento,
  rp.OrdPgSeq AS NroOp,
  CASE RP.TIPODOCFINAN WHEN '1' THEN '99' WHEN '2' THEN '01' WHEN '3' THEN '04' WHEN '4' THEN
      '99' WHEN '5' THEN '03' WHEN '6' THEN '02' ELSE '99' END AS TipoDocumentoOP,
  RP.cheqn AS NroDocumento,
  H.CODIGO_TCE AS Conta,
  H.fongrupo || H.foncodigo AS codFonteCTB,
  sum(rp.VALOR) AS vlDocumento
FROM RATEIO_PAGAMENTO RP
  INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP
  INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
  INNER JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA
  AND E.empresa = DD.EMPRESA
  INNER JOIN TIPO_EXTRA TE ON TE.Codigo = E.COD_TIPOEXTRA
  LEFT JOIN DESCON H ON H.CONTA = RP.CONTA
WHERE DD.EXTRA = 'S'
  AND DD.EMPRESA = 1
  AND E.BALCO NOT LIKE '3211%'
  AND (RP.CHEQN <> 'DESCONTO' OR RP.CHEQN IS NULL)
  AND EXTRACT(YEAR FROM RP.DTLAN) = (SELECT MEXER FROM CADCLI)
  AND EXTRACT(MONTH FROM RP.DTLAN) = 03
GROUP BY 1,2,3,4,5,6,7,8
)"},
    {"AEX", R"(
WITH RECURSIVE TabLancamento AS (SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, RD.fongrupo
      || RD.foncodigo AS CodFonteRecurso, '1' AS Categoria, CAST(REC.DTREC AS DATE) AS
      DtLancamento, REC.histo AS Justificativa, sum(REC.VAREC) AS VlLancamento FROM receit REC
      INNER JOIN recdis RD ON RD.FICHA = REC.FICHA INNER JOIN extra E ON E.extra =
      RD.ficha_extra AND E.empresa = RD.empresa INNER JOIN Tipo_Extra TE ON TE.Codigo =
      E.COD_TIPOEXTRA WHERE RD.EXTRA = 'S' AND RD.empresa = 1 AND E.BALCO NOT LIKE '3211%' AND
      EXTRACT(YEAR FROM REC.DTREC) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM
      REC.DTREC) = 03 AND rec.varec < 0 GROUP BY 1,2,3,4,5 UNION SELECT
      COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, DD.fongrupo || DD.foncodigo AS
      CodFonteRecurso, '2' AS Categoria, RP.dtlan AS DtLancamento, 'ANULACAO DE DESPESA EXTRA'
      AS Justificativa, sum(RP.VALOR + RP.DESCO) AS VlLancamento FROM RATEIO_PAGAMENTO RP INNER
      JOIN DESPES DP ON DP.PKEMP = RP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER
      JOIN EXTRA E ON E.extra = DD.FICHA_EXTRA AND E.empresa = DD.EMPRESA INNER JOIN TIPO_EXTRA
      TE ON TE.Codigo = E.COD_TIPOEXTRA WHERE DD.EXTRA = 'S' AND DD.EMPRESA = 1 AND E.BALCO NOT
      LIKE '3211%' AND (RP.CHEQN <> 'DESCONTO' OR RP.CHEQN IS NULL) AND EXTRACT(YEAR FROM
      RP.DTLAN) = (SELECT MEXER FROM CADCLI) AND EXTRACT(MONTH FROM RP.DTLAN) = 03 AND RP.VALOR
      + RP.DESCO < 0 GROUP BY 1,2,3,4,5)
SELECT *
FROM TabLancamento
)"},
    {"OPS_orders", R"(
select distinct '10' as tiporegistro,
  te.CODAUDESP as CodigoORGAO,
  dd.PODER||'0'||dd.UNIDADE as CodUnidadeSub,
  rp.ORDPGSEQ as nroop,
  rp.DTLAN as dtemissaoop,
  substring(coalesce(op.PRODU, d.PRODU) from 1 for 200) as especificacaoop,
  r.cpf as cpfresppgto,
  sum(rp.VALOR) as vlop
from RATEIO_PAGAMENTO rp
  left join despes d on (d.pkemp = rp.pkemp and d.nempg = rp.nempg)
  left join desdis dd on (dd.ficha = d.ficha)
  left join tabempresa te on (te.empresa = rp.empresa)
  left join Responsaveis r on (r.empresa = rp.empresa and r.TIPO_RELAT = 'TESOUREIRO')
  left join ordpag op on (op.ORDPG = rp.ORDPG)
  left join descon dc on (dc.conta = rp.conta)
where rp.valor > 0
  and op.comp = 'S'
  and rp.empresa = 1
  and dc.balco not like '3111%'
  and extract(month from rp.dtlan) = '03'
  and extract(year from rp.dtlan) = (select mexer from cadcli)
  AND dd.EXTRA = 'N'
group by 1,2,3,4,5,6,7
order by 4,5
)"},
    {"OPS_settlements", R"(
select distinct '11' as tiporegistro,
  rp.ORDPGSEQ as CODREDUZIDOOP,
  case when dp.ELEMENTO = '71' then '2' when dp.tpem = 'EX'
  and dd.balco not like '3211%' then '3' when dd.balco like '3211%'
  and dd.RPROC = 'S' then '4' when dd.balco like '3211%'
  and dd.RPROC = 'N' then '5' else '1' end as tipoop, rp.ORDPGSEQ as nroop, rp.DTLAN as
      dtemissaoop, te.CODAUDESP as CodigoORGAO, dd.PODER||'0'||dd.UNIDADE as CodUnidadeSub,
      rp.NEMPG as nroempenho, dp.DATAE as dtempenho, v.numsub as nroliquidacao, v.datae as
      dtliquidacao, dd.funcao as codfuncao, dd.subfuncao as codsubfuncao, dd.programa as
      codprograma, dd.projativ as idacao, dp.categoria||dp.grupo||dp.modalidade||dp.elemento as
      elementodespesa, dp.desdobro as subelemento, dd.fongrupo||dd.foncodigo as
      codfonterecursos, dp.codlo_ant, dp.cfpro_ant as dotorig, dp.catec_ant, case when df.CODTIP
      = '01' then '2' when df.CODTIP = '02' then '1' else ' ' end as tipodocumentocredor,
      df.INSMF as nrodocumento, df.nome as nomecredor, substring(coalesce(op.PRODU, dp.PRODU)
      from 1 for 200) as especificacaoop, r.nome as nomeresppgto, r.cpf as cpfresppgto, df.nome
      as NDESFOR, dp.CATEC_ANT, substring(dp.ficha from 1 for 1) as ficha, DS.VAPAG as vlop
from RATEIO_PAGAMENTO rp
  inner join despes dp on (dp.pkemp = rp.pkemp)
  inner join desdis dd on (dd.ficha = dp.ficha)
  inner join tabempresa te on (te.empresa = rp.empresa)
  inner join viewliq v on (v.pkemp = rp.pkemp)
  inner join dessub ds on (ds.pkemp = rp.pkemp and ds.numliq = v.numsub and ds.NUMSUB =
      rp.numsub)
  inner join desfor df on (df.codif = dp.codif)
  inner join ordpag op on (op.ORDPG = rp.ORDPG)
  inner join descon dc on (dc.conta = rp.conta)
  left join Responsaveis r on (r.empresa = rp.empresa and r.TIPO_RELAT = 'TESOUREIRO')
where rp.valor > 0
  and op.comp = 'S'
  and rp.empresa = 1
  and dc.balco not like '3111%'
  and extract(month from rp.dtlan) = '03'
  and extract(year from rp.dtlan) = (select mexer from cadcli)
  and dd.EXTRA = 'N'
  and rp.Cheqn <> 'DESCONTO'
order by 8,9,10,11
)"},
    {"OPS_documents", R"(
select '12' as tiporegistro,
  rp.ORDPGSEQ as codreduzidoop2,
  case rp.TIPODOCFINAN when '2' then '01' when '6' then '02' when '5' then '03' else '99' end as
      tipodocumentoop,
  rp.CHEQN as nrodocumento2,
  dc.CODIGO_TCE as Conta,
  rp.DTLAN as dtemissao,
  dc.fongrupo||dc.foncodigo as CodFonteRecursos,
  sum(rp.VALOR) as vldocumento
from RATEIO_PAGAMENTO rp
  left join despes d on (d.pkemp = rp.pkemp)
  left join desdis dd on (dd.ficha = d.ficha)
  left join descon dc on (dc.conta = rp.conta)
  left join ordpag op on (op.ORDPG = rp.ORDPG)
where rp.valor > 0
  and op.comp = 'S'
  and rp.empresa = 1
  and dc.balco not like '3111%'
  and extract(month from rp.dtlan) = 03
  and extract(year from rp.dtlan) = (select mexer from cadcli)
  and rp.CHEQN <> 'DESCONTO'
  and dd.EXTRA = 'N'
group by 1,2,3,4,5,6,7
ORDER by 2,8
)"},
    {"OPS_withholdings", R"(
select tiporegistro,
  codreduzido3,
  TipoRetencao,
  descricaoRetencao,
  sum(vlretencao) as vlretencao
from (select '13' as tiporegistro, rp.ordpgSEQ as codreduzido3, case when tx.descr_subtipo =
      'INSS' then '0001' when tx.descr_subtipo = 'RPPS' then '0002' when tx.descr_subtipo =
      'IRRF' then '0003' when tx.descr_subtipo in ('ISS', 'ISSQN') then '0004' when tx.codigo is
      null then '9999' else tx.codSubTipo end as TipoRetencao, coalesce(tx.descr_subtipo, '') as
      descricaoRetencao, ds.valor as vlretencao from descsub ds inner join subord so on
      (so.pkemp = ds.pkemp and so.numsub = ds.numsub) inner join RATEIO_PAGAMENTO rp on
      (rp.pkemp = ds.pkemp and rp.NUMSUB = ds.numsub and rp.ordpg = so.ordpg) inner join despes
      d on (d.pkemp = ds.pkemp) inner join DESDIS dd on (dd.ficha = ds.ficha) inner join descon
      dc on (dc.conta = rp.conta) inner join ordpag op on (op.ordpg = rp.ordpg) left join extra
      e on (e.extra = dd.ficha_extra and e.empresa = dd.empresa) left join TIPO_EXTRA tx on
      (tx.codigo = e.cod_tipoextra) where ds.valor > 0 and ds.comp = 'S' and rp.CHEQN =
      'DESCONTO' and rp.valor > 0 and op.comp = 'S' and rp.empresa = 1 and dc.balco not like
      '3111%' and extract(month from rp.dtlan) = 03 and extract(year from rp.dtlan) = (select
      mexer from cadcli))
group by 1,2,3,4
)"},
    {"AOP", R"(
select case when dd.extra = 'S'
  and dd.balco like '3211%'
  and dd.RPROC = 'N'
  and d.tpem = 'EX' then '5' when dd.extra = 'S'
  and dd.balco like '3211%'
  and dd.RPROC = 'S'
  and d.tpem = 'EX' then '4' when dd.extra = 'S'
  and d.tpem = 'EX' then '3' when dd.extra = 'N'
  and d.tpem <> 'EX'
  and d.elemento = '71' then '2' else '1' end as tipoPagamento, te.CODAUDESP as CodigoORGAO,
      dd.poder||'0'||dd.unidade as CodUnidade, (select first 1 o2.ORDPGSEQ from subord s2 inner
      join ordpag o2 on (o2.ordpg = s2.ordpg) where s2.pkemp = ds.pkemp and s2.numsub =
      ds.NUMSUBA) as nroop, (select first 1 o2.DTPAG from subord s2 inner join ordpag o2 on
      (o2.ordpg = s2.ordpg) where s2.pkemp = ds.pkemp and s2.numsub = ds.NUMSUBA) as dtemissao,
      op.ORDPGSEQ as nroanulacaoop, op.DTPAG as dtanulacao, d.nempg as nroempenho, d.datae as
      dtempenho, v.numsub as nroliquidacao, v.datae as dtliquidacao, ds.pkemp as codreduzido,
      dd.fongrupo||dd.foncodigo as codfonterecursos, substring(op.PRODU from 1 for 500) as
      justificativaAnulacao, op.VALOR as vlAnulacaoOP
from ORDPAG op
  left join subord so on (so.ordpg = op.ordpg)
  left join DESSUB ds on (ds.pkemp = so.pkemp and ds.NUMSUB = so.numsub)
  left join viewliq v on (v.pkemp = ds.pkemp and v.numsub = ds.NUMLIQ)
  left join despes d on (d.pkemp = ds.pkemp)
  left join desdis dd on (dd.ficha = d.ficha)
  left join tabempresa te on (te.empresa = dd.empresa)
where op.VALOR < 0
  and dd.empresa = '1'
  and extract(month from op.datae) = '03'
  and extract(year from op.datae) = (select mexer from cadcli)
  and op.comp = 'S'
  and d.tpem <> 'DA'
union all
select '1' as tipoPagamento,
  te.CODAUDESP as CodigoORGAO,
  dd.poder||'0'||dd.unidade as CodUnidade,
  (select first 1 o2.ORDPGSEQ from subord s2 inner join ordpag o2 on (o2.ordpg = s2.ordpg) where
      s2.pkemp = da.pkemp and o2.comp = 'S') as nroop,
  da.DTPAG as dtemissao,
  v.numsub as nroanulacaoop,
  dp.Datae as dtanulacao,
  da.nempg as nroempenho,
  da.datae as dtempenho,
  v.numsub as nroliquidacao,
  v.datae as dtliquidacao,
  dp.pkemp as codreduzido,
  dd.fongrupo||dd.foncodigo as codfonterecursos,
  substring(dp.PRODU from 1 for 500) as justificativaAnulacao,
  (dp.vadem * -1) as vlAnulacaoOP
from DESPES dp
  inner join despes da on (da.pkemp = dp.PKEMPA)
  left join viewliq v on (v.pkemp = da.pkemp)
  left join desdis dd on (dd.ficha = da.ficha)
  left join tabempresa te on (te.empresa = dd.empresa)
where dp.tpem = 'DA'
  and dp.vadem < 0
  and dp.vapag < 0
  and extract(month from dp.dtpag) = '03'
  and extract(year from dp.dtpag) = (select mexer from cadcli)
  and dd.empresa = '1'
order by 4,5
)"},
    {"NTF", R"(
select n.nota as nfnumero,
  n.serie as nfserie,
  case when df.CODTIP = '01' then 2 when df.CODTIP = '02' then 1 end as tipodocumento,
  df.INSMF as nrodocumento,
  df.INEST as nroinscestadual,
  df.INSCIM as nroinscmunicipal,
  df.CEPCI as nomemunicipio,
  df.cep as cepmunicipio,
  df.UF as ufcredor,
  case when coalesce(n.nfe_chave_acesso, '') <> ''
  and coalesce(n.nfe_autorizacao, '') <> '' then 1 else 2 end as notafiscaleletronica,
      coalesce(n.nfe_chave_acesso, '12345678901234567890123456789012345678901234') as
      chaveacesso, coalesce(n.nfe_chave_acesso,
      '123456789012345678901234567890123456789012345678901234567890') as chaveAcessoMunicipal,
      n.nfe_autorizacao as nfaidf, n.dtlan as dtemissaonf, n.dtvenc as dtvencimentonf,
      sum(n.valor) as nfValorTotal
from nota n
  left join despes d on (d.pkemp = n.pkemp)
  left join viewliq v on (v.pkemp = n.pkemp and v.numsub = n.numsub)
  left join desdis dd on (dd.ficha = d.ficha)
  left join desfor df on (df.codif = d.codif)
where dd.empresa = '1'
  and extract(month from v.datae) = '03'
  and extract(year from v.datae) = (select mexer from cadcli)
group by 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
)"},
    {"NTF_detail", R"(
select n.nota as nfnumero,
  n.serie as nfserie,
  case when df.CODTIP = '01' then 2 when df.CODTIP = '02' then 1 end as tipodocumento,
  df.INSMF as nrodocumento,
  case when coalesce(n.nfe_chave_acesso, '') <> ''
  and coalesce(n.nfe_autorizacao, '') <> '' then 1 else 2 end as notafiscaleletronica,
      n.nfe_chave_acesso as chaveacesso, n.dtlan as dtemissaonf, dd.poder||'0'||dd.unidade as
      codUnidade, d.datae as dtempenho, d.nempg as nroempenho, v.datae as dtliquidacao, v.numsub
      as nroliquidacao
from nota n
  left join despes d on (d.pkemp = n.pkemp)
  left join viewliq v on (v.pkemp = n.pkemp and v.numsub = n.numsub)
  left join desdis dd on (dd.ficha = d.ficha)
  left join desfor df on (df.codif = d.codif)
where dd.EXTRA = 'N'
  and dd.empresa = '1'
  and extract(month from v.datae) = '03'
  and extract(year from v.datae) = (select mexer from cadcli)
union all
select n.nota as nfnumero,
  n.serie as nfserie,
  case when df.CODTIP = '01' then 2 when df.CODTIP = '02' then 1 end as tipodocumento,
  df.INSMF as nrodocumento,
  case when coalesce(n.nfe_chave_acesso, '') <> ''
  and coalesce(n.nfe_autorizacao, '') <> '' then 1 else 2 end as notafiscaleletronica,
      n.nfe_chave_acesso as chaveacesso, n.dtlan as dtemissaonf, substring(d.codlo_ant from 1
      for 2)||'0'||substring(d.codlo_ant from 5 for 2) as codUnidade, d.datae as dtempenho,
      d.nempg as nroempenho, v.datae as dtliquidacao, v.numsub as nroliquidacao
from nota n
  left join despes d on (d.pkemp = n.pkemp)
  left join viewliq v on (v.pkemp = n.pkemp and v.numsub = n.numsub)
  left join desdis dd on (dd.ficha = d.ficha)
  left join desfor df on (df.codif = d.codif)
where dd.EXTRA = 'S'
  and dd.empresa = '1'
  and extract(month from v.datae) = '03'
  and extract(year from v.datae) = (select mexer from cadcli)
)"},
    {"CVC_vehicles", R"(
select distinct c.poder || '0' || c.unidade as codunidade,
  v.placa as codVeiculo,
  case when v.codigo_tipo_vei in (1,2,4,5,6) then '03' when v.codigo_tipo_vei = 3 then '02' when
      v.codigo_tipo_vei = 7 then '04' when v.codigo_tipo_vei = 8 then '05' else '99' end as
      tpVeiculo,
  case v.codigo_tipo_vei when 4 then '07' when 2 then '06' when 5 then '05' when 3 then '02'
      when 7 then '10' when 8 then '24' else '99' end as subtipoVeiculo,
  v.modelo as descVeiculo,
  m.descricao_mar as marca,
  v.modelo,
  v.ano,
  v.placa,
  v.chassi,
  v.renavam as nroRenavam,
  v.chassi as nroSerie,
  '01' as situacao
from veiculo v
  left join veiculo_marca m on (m.codigo_mar = v.codigo_marca_vei)
  left join destino d on (d.cod = v.destino)
  left join tabempresa te on (te.empresa = d.empresa)
  left join centrocusto c on (c.placa = v.placa)
where extract(year from v.aquisicao) = (select mexer from cadcli)
  and extract(month from v.aquisicao) = '03'
)"},
    {"CVC_expenses", R"(
select ic.placa,
  dd.poder||'0'||dd.unidade as codUnidadeEmpenho,
  r.nempg_requi as nroEmpenho,
  d.datae as dtEmpenho,
  case when v.horimetro = 'S' then '02' else '01' end as tpDeslocamento,
  case when ce.tipopro in ('P','E') then '08' when ce.tipopro = 'C'
  and ce.tipocomb = 'A' then '01' when ce.tipopro = 'C'
  and ce.tipocomb = 'G' then '02' when ce.tipopro = 'C'
  and ce.tipocomb = 'D' then '04' when ce.tipopro = 'L' then '06' when ce.tipopro = 'S' then
      '09' else '99' end as tipoGasto, ce.disc1 as dscPecasServicos, '1' as atestadoControle,
      v.kminicial as kminicial_ano, cc.poder||'0'||cc.unidade as codunidade, sum(ic.quan2) as
      qtdeUtilizada, sum(ic.vato2) as vlGasto, min(ic.km) as KMAnt, max(ic.km) as KMAtual
from requi r
  inner join icadreq ic on (ic.requi = r.requi)
  inner join cadest ce on (ce.cadpro = ic.cadpro)
  left join veiculo v on (v.placa = ic.placa)
  left join despes d on (d.pkemp = r.pkemp_requi)
  left join desdis dd on (dd.ficha = d.ficha)
  left join centrocusto cc on (cc.codccusto = ic.codccusto)
where extract(year from r.dtpag) = (select mexer from cadcli)
  and cc.empresa = 1
  and extract(month from r.dtpag) = '03'
  and v.placa is not null
group by 1,2,3,4,5,6,7,8,9,10
)"},
    {"CVC_trips", R"(
select p.*,
  m.credtpa
from PORTARIA p
  inner join MOTOR m ON m.cod = p.codmotor
where ( extract( month from p.saida )= 03 and extract(year from p.saida )= (select mexer from
      cadcli)) or ( extract( month from p.entrada )= 03 and extract( year from p.entrada )=
      (select mexer from cadcli))
  and p.placa is not null
  and m.credtpa is not null
)"},
    {"CVC_writeoffs", R"(
select V.Placa as CodVeiculo,
  case when V.tpBaixa in (1) then '01' when V.tpBaixa = 2 then '02' when V.tpBaixa = 3 then '03'
      when V.tpBaixa = 4 then '07' when V.tpBaixa in (5,6,7) then '04' when V.tpBaixa in (8,9)
      then '05' else '99' end as TipoBaixa,
  V.NOTAEXPBAIXA as DescBaixa
from veiculo V
where V.BAIXADO = 'S'
  and V.Placa is not null
  and extract(month from V.DTBAIXA) = 03
  and extract(year from V.DTBAIXA) = (select mexer from cadcli)
)"},
    {"NODATA", R"(
select *
from TabEmpresa
Where Empresa = '0'
)"},
    {"CRONEM", R"(
select SUBSTRING(A.CODLO FROM 1 FOR 2) || '0' || SUBSTRING(A.CODLO FROM 5 FOR 2) as CodUnidade,
  A.GRUPO,
  sum(a.dotac)/12 as Valor
from desorc A
group by 1,2
)"},
    {"BALANCETE_delete", R"(
DELETE
FROM SICOM_MG_SALDOS
WHERE EXERCICIO = '2016'
  AND MES = '03'
)"},
    {"BALANCETE_accounts_jan", R"(
with recursive tabInicial as (select m.balco as ContaContabil, t.Especific, 0 as SaldoInicial, 0
      as TotalDebitos, 0 as TotalCreditos, sum(m.Saldo_Inicial) as SaldoFinal from
      conpla_tce_mes m inner join conpla_tce t on t.balco = m.balco where m.UG = 1 and t.TIPO =
      'A' and m.Mes = '00' group by 1,2 union select m.balco, t.Especific, sum(m.Saldo_Inicial),
      sum(m.Debit), sum(m.Credi), sum(m.Saldo_Final) from conpla_tce_mes m inner join conpla_tce
      t on t.balco = m.balco where m.UG = 1 and t.TIPO = 'A' and m.Mes = '01' group by 1,2)
select ContaContabil,
  Especific,
  sum(SaldoInicial) as SaldoInicial,
  sum(TotalDebitos) as TotalDebitos,
  sum(TotalCreditos) as TotalCreditos,
  sum(SaldoFinal) as SaldoFinal
from tabInicial
group by 1,2
order by 1,2
)"},
    {"BALANCETE_accounts_13", R"(
with recursive tabFinal as (select m.balco as ContaContabil, t.Especific, sum(m.Saldo_Final) as
      SaldoInicial, 0 as TotalDebitos, 0 as TotalCreditos from conpla_tce_mes m inner join
      conpla_tce t on t.balco = m.balco where m.UG = 1 and t.TIPO = 'A' and m.Mes = '12' group
      by 1,2 union select m.balco, t.Especific, 0, sum(m.Debit), sum(m.Credi) from
      conpla_tce_mes m inner join conpla_tce t on t.balco = m.balco where m.UG = 1 and t.TIPO =
      'A' and m.Mes = '13' group by 1,2 union select m.balco, t.Especific, 0, sum(m.Debit),
      sum(m.Credi) from conpla_tce_mes m inner join conpla_tce t on t.balco = m.balco where m.UG
      = 1 and t.TIPO = 'A' and m.Mes = '14' group by 1,2)
select ContaContabil,
  Especific,
  sum(SaldoInicial) as SaldoInicial,
  sum(TotalDebitos) as TotalDebitos,
  sum(TotalCreditos) as TotalCreditos,
  sum(SaldoInicial)+sum(TotalDebitos)-sum(TotalCreditos) as SaldoFinal
from tabFinal
group by 1,2
order by 1,2
)"},
    {"BALANCETE_accounts", R"(
select m.balco as ContaContabil,
  t.Especific,
  sum(m.Saldo_Inicial) as SaldoInicial,
  sum(m.Debit) as TotalDebitos,
  sum(m.Credi) as TotalCreditos,
  sum(m.Saldo_Final) as SaldoFinal
from conpla_tce_mes m
  inner join conpla_tce t on t.balco = m.balco
where m.UG = 1
  and t.TIPO = 'A'
  and m.Mes = '03'
group by 1,2
order by 1,2
)"},
    {"BALANCETE_detail_11", R"(
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  CONDIA_TCE.CDCATEC,
  TABUNIDADE.CODTCE,
  CONDIA_TCE.CDFUNCAO,
  CONDIA_TCE.CDSUBFUNCAO,
  CONDIA_TCE.CDPROGRAMA,
  CONDIA_TCE.CDPROJATIV,
  CONDIA_TCE.CDACAO,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO ,
  TabUnidade.CodLo,
  'ATU' as TipoLcto,
  sum(condia_tce.debit) as debit,
  sum(condia_tce.credi) as credi
FROM CONDIA_TCE
  left join tabunidade on tabunidade.codlo = condia_tce.codlo
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
where extract(month from condia_tce.datae) = '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(11)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE,
      CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,
      CONDIA_TCE.CDACAO, SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ,TabUnidade.CodLo
UNION
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  CONDIA_TCE.CDCATEC,
  TABUNIDADE.CODTCE,
  CONDIA_TCE.CDFUNCAO,
  CONDIA_TCE.CDSUBFUNCAO,
  CONDIA_TCE.CDPROGRAMA,
  CONDIA_TCE.CDPROJATIV,
  CONDIA_TCE.CDACAO,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO ,
  TabUnidade.CodLo,
  'ANT' as TipoLcto,
  0 as debit,
  0 as credi
FROM CONDIA_TCE
  left join tabunidade on tabunidade.codlo = condia_tce.codlo
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
where extract(month from condia_tce.datae) < '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(11)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE,
      CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,
      CONDIA_TCE.CDACAO, SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ,TabUnidade.CodLo
order by 1,2,3,4,5,6,7
)"},
    {"BALANCETE_detail_14_closing", R"(
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  CONDIA_TCE.CDCATEC,
  CONDIA_TCE.CODLO,
  CONDIA_TCE.CDFUNCAO,
  CONDIA_TCE.CDSUBFUNCAO,
  CONDIA_TCE.CDPROGRAMA,
  CONDIA_TCE.CDPROJATIV,
  COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO,
  CONDIA_TCE.NDOC,
  CONDIA_TCE.ANO_DOC ,
  TabUnidade.CodLo,
  'ATU' as TipoLcto,
  CONDIA_TCE.ie,
  sum(condia_tce.debit) as debit,
  sum(condia_tce.credi) as credi
FROM CONDIA_TCE
  left join tabunidade on tabunidade.codlo = condia_tce.codlo
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
where extract(month from condia_tce.datae) = '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(14)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE >= '30'
group by CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO,
      CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,
      COALESCE(CONDIA_TCE.CDACAO, '0000'), SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) , CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC
      ,TabUnidade.CodLo,CONDIA_TCE.ie
order by 1,2,3,4,5,6,7
)"},
    {"BALANCETE_detail_17", R"(
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO,
  CONDIA_TCE.CONTA ,
  DESCON.CODIGO_TCE,
  CONDIA_TCE.ie,
  'ATU' as TipoLcto,
  sum(condia_tce.debit) as debit,
  sum(condia_tce.credi) as credi
FROM CONDIA_TCE
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
  LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA
where extract(month from condia_tce.datae) = '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(17)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF,
      CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) , CONDIA_TCE.CONTA , DESCON.CODIGO_TCE,
      CONDIA_TCE.ie
UNION
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO,
  CONDIA_TCE.CONTA ,
  DESCON.CODIGO_TCE,
  CONDIA_TCE.ie,
  'ANT' as TipoLcto,
  0 as debit,
  0 as credi
FROM CONDIA_TCE
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
  LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA
where extract(month from condia_tce.datae) < '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(17)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF,
      CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) , CONDIA_TCE.CONTA , DESCON.CODIGO_TCE,
      CONDIA_TCE.ie
order by 1,2,3
)"},
    // The trial balance's type-20 lists need CONDIA_TCE.ANO_RESTO in the group
    // list: Firebird 3 rejects a grouped CASE that holds a subquery otherwise.
    {"BALANCETE_detail_20", R"(
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  CONDIA_TCE.CDCATEC,
  CONDIA_TCE.CODLO,
  CONDIA_TCE.CDFUNCAO,
  CONDIA_TCE.CDSUBFUNCAO,
  CONDIA_TCE.CDPROGRAMA,
  CONDIA_TCE.CDPROJATIV,
  CONDIA_TCE.CDACAO,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO,
  CONDIA_TCE.FORN_IDENT,
  CONDIA_TCE.FORN_TIPO,
  CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN '10000' ELSE
      '2'||CONDIA_TCE.ANO_RESTO END AS TIPORECURSO ,
  CONDIA_TCE.ie,
  'ATU' as TipoLcto,
  sum(condia_tce.debit) as debit,
  sum(condia_tce.credi) as credi
FROM CONDIA_TCE
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
where extract(month from condia_tce.datae) = '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(20)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO,
      CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,
      CONDIA_TCE.CDACAO, SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) , CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO,
      CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN '10000' ELSE
      '2'||CONDIA_TCE.ANO_RESTO END , CONDIA_TCE.ie , CONDIA_TCE.ANO_RESTO
UNION
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  CONDIA_TCE.CDCATEC,
  CONDIA_TCE.CODLO,
  CONDIA_TCE.CDFUNCAO,
  CONDIA_TCE.CDSUBFUNCAO,
  CONDIA_TCE.CDPROGRAMA,
  CONDIA_TCE.CDPROJATIV,
  CONDIA_TCE.CDACAO,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO,
  CONDIA_TCE.FORN_IDENT,
  CONDIA_TCE.FORN_TIPO,
  CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN '10000' ELSE
      '2'||CONDIA_TCE.ANO_RESTO END AS TIPORECURSO ,
  CONDIA_TCE.ie,
  'ANT' as TipoLcto,
  0 as debit,
  0 as credi
FROM CONDIA_TCE
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
where extract(month from condia_tce.datae) < '03'
  AND CONPLA_TCE.ESPECIFIC LIKE '%(20)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO,
      CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,
      CONDIA_TCE.CDACAO, SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) , CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO,
      CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN '10000' ELSE
      '2'||CONDIA_TCE.ANO_RESTO END , CONDIA_TCE.ie , CONDIA_TCE.ANO_RESTO
order by 1,2,3
)"},
    {"BALANCETE_fallback_11", R"(
SELECT CONDIA_TCE.UG,
  CONDIA_TCE.BALCO,
  CONDIA_TCE.CDCATEC,
  TABUNIDADE.CODTCE,
  CONDIA_TCE.CDFUNCAO,
  CONDIA_TCE.CDSUBFUNCAO,
  CONDIA_TCE.CDPROGRAMA,
  CONDIA_TCE.CDPROJATIV,
  CONDIA_TCE.CDACAO,
  SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) || SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) AS
      FONTERECURSO ,
  TabUnidade.CodLo,
  'ANT' as TipoLcto,
  0 as debit,
  0 as credi
FROM CONDIA_TCE
  left join tabunidade on tabunidade.codlo = condia_tce.codlo
  LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO
where CONPLA_TCE.ESPECIFIC LIKE '%(11)%'
  AND CONPLA_TCE.BALCO = '111110100'
  AND CONDIA_TCE.IE < '30'
group by CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE,
      CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV,
      CONDIA_TCE.CDACAO, SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||
      SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ,TabUnidade.CodLo
order by 1,2,3
)"},
    {"BALANCETE_previous", R"(
SELECT FIRST 1 SALDOFINAL
FROM SICOM_MG_SALDOS
WHERE EXERCICIO = '2016'
  AND MES = '2'
  AND EMPRESA = '1'
  AND CONTACORRENTE = '18'
  AND DETALHE = '111110100;100;'
)"},
    {"BALANCETE_write", R"(
SELECT CONTACONTABIL,
  CONTACORRENTE,
  DETALHE,
  SALDOINICIAL,
  DEBIT,
  CREDIT,
  SALDOFINAL
FROM SICOM_MG_SALDOS
WHERE EMPRESA = '1'
  AND MES = '03'
  AND EXERCICIO = '2016'
ORDER BY CONTACONTABIL, CONTACORRENTE
)"},
    {"PCASP_active", R"(
select pcasp
from cadcli
)"},
    {"PCASP_subelement", R"(
select *
from tabcatec_sub
where catecsub = '3.3.90.39.99'
  and valido = 'S'
  and importado = 'N'
)"},
    {"PCASP_complementary", R"(
SELECT A.BALCO,
  C.CONTA_MATRIZ AS PO,
  case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf,
      b.identificador_sup_finan) when 'F' then '1' else '2' end) else null end FP,
  '0' AS DC,
  A.FONTE_STN AS FR,
  D.CONTA_MATRIZ AS NR,
  E.CONTA_MATRIZ AS FS,
  T.CONTA_MATRIZ AS ND,
  SUM(A.DEBIT)
FROM CONDIA_TCE A
  LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO
  LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG
  LEFT JOIN RECTAB D ON D.CODRE = A.CODRE
  LEFT JOIN TABCATEC T ON T.CATEC = A.CDCATEC
  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO
  AND E.SUBFUNCAO = A.CDSUBFUNCAO
GROUP BY A.BALCO ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case
      coalesce(a.isf, b.identificador_sup_finan) when 'F' then '1' else '2' end) else null END,
      A.FONTE_STN , D.CONTA_MATRIZ, E.CONTA_MATRIZ, T.CONTA_MATRIZ
)"},
    {"STATEMENTS_packets", R"(
select *
from XMLFORFILES
Where NOMEARQUIVO LIKE 'BO_ANEXO12%'
)"},
    {"ENTITY_settings_update", R"(
UPDATE TABEMPRESA SET ENDERECO = 'RUA A', BAIRRO = 'CENTRO', CEP = '35000-000', FONE =
      '3133334444', FAX = '', CODAUDESP = 1, EMAIL_EMPRESA = 'a@b.c', CONTEMPLA_MG = '1-SIM',
      PERC_MG = 25, CODIGO_ORG = '02', COD_UNID = 1, NOME_GESTOR = 'X', CPF_GESTOR = '',
      RG_GESTOR = '', RG_EMISSOR_GESTOR = '', END_GESTOR = '', FONE_GESTOR = '', EMAIL_GESTOR =
      '', CEP_GESTOR = '', BAIRRO_GESTOR = '', UF_GESTOR = 'MG', CIDADE_GESTOR = '',
      INIMANDATO_GESTOR = '01.01.2013', FIMMANDATO_GESTOR = '31.12.2016', FILIACAO_AUTORID = '',
      CARGO_AUTORID = '', UF_AUTORID = '', CIDADE_AUTORID = '', INIMANDATO_AUTORIDADE = NULL,
      FIMMANDATO_AUTORIDADE = NULL, FILIACAO_CONT = '', CRC_CONT = '', CRC_CONT_UF = 'MG',
      INIMANDATO_CONTADOR = NULL, FIMMANDATO_CONTADOR = NULL, FILIACAO_TESOU = '', CARGO_TESOU =
      '', INIMANDATO_TESOUREIRO = NULL, FIMMANDATO_TESOUREIRO = NULL, FILIACAO_ORDENA = '',
      CARGO_ORDENA = '', MATR_ORDENA = '', INIMANDATO_ORDENADOR = NULL, FIMMANDATO_ORDENADOR =
      NULL, FILIACAO_FINAN = '', CARGO_FINAN = '', INIMANDATO_FINANCAS = NULL,
      FIMMANDATO_FINANCAS = NULL
WHERE EMPRESA = 1
)"},
    {"RESP_import", R"(
SELECT EMPRESA,
  NOME_CONT,
  CARGO_CONTADOR,
  RG_CONT,
  RG_EMISSOR_CONT,
  CPF_CONT,
  END_CONT,
  BAIRRO_CONT,
  CIDADE_CONT,
  UF_CONT,
  CEP_CONT,
  FONE_CONT,
  FILIACAO_CONT,
  EMAIL_CONT,
  CRC_CONT,
  UF_CRC_CONT,
  INIMANDATO_CONTADOR,
  FIMMANDATO_CONTADOR,
  NOME_TESOU,
  CARGO_TESOU,
  RG_TESOU,
  RG_EMISSOR_TESOU,
  CPF_TESOU,
  END_TESOU,
  BAIRRO_TESOU,
  CIDADE_TESOU,
  UF_TESOU,
  CEP_TESOU,
  FONE_TESOU,
  FILIACAO_TESOU,
  EMAIL_TESOU,
  NOME_ORDENA,
  CARGO_ORDENA,
  RG_ORDENA,
  RG_EMISSOR_ORDENA,
  CPF_ORDENA,
  END_ORDENA,
  BAIRRO_ORDENA,
  CIDADE_ORDENA,
  UF_ORDENA,
  CEP_ORDENA,
  FONE_ORDENA,
  FILIACAO_ORDENA,
  EMAIL_ORDENA,
  NOME_FINAN,
  CARGO_FINAN,
  RG_FINAN,
  RG_EMISSOR_FINAN,
  CPF_FINAN,
  END_FINAN,
  BAIRRO_FINAN,
  CIDADE_FINAN,
  UF_FINAN,
  CEP_FINAN,
  FONE_FINAN,
  FILIACAO_FINAN,
  EMAIL_FINAN,
  NOME_AUTORID,
  CARGO_AUTORID,
  RG_AUTORID,
  RG_EMISSOR_AUTORID,
  CPF_AUTORID,
  END_AUTORID,
  BAIRRO_AUTORID,
  CIDADE_AUTORID,
  UF_AUTORID,
  CEP_AUTORID,
  FONE_AUTORID,
  FILIACAO_AUTORID,
  EMAIL_AUTORID,
  NOME_GESTOR,
  CARGO_GESTOR,
  RG_GESTOR,
  RG_EMISSOR_GESTOR,
  CPF_GESTOR,
  END_GESTOR,
  BAIRRO_GESTOR,
  CIDADE_GESTOR,
  UF_GESTOR,
  CEP_GESTOR,
  FONE_GESTOR,
  FILIACAO_GESTOR,
  EMAIL_GESTOR,
  INIMANDATO_TESOUREIRO,
  FIMMANDATO_TESOUREIRO,
  INIMANDATO_ORDENADOR,
  FIMMANDATO_ORDENADOR,
  INIMANDATO_FINANCAS,
  FIMMANDATO_FINANCAS,
  INIMANDATO_AUTORIDADE,
  FIMMANDATO_AUTORIDADE,
  INIMANDATO_GESTOR,
  FIMMANDATO_GESTOR
FROM TABEMPRESA
)"},
    {"RESP_list", R"(
SELECT EMPRESA,
  CODIGO,
  CPF,
  NOME,
  TIPO_RELAT
FROM RESPONSAVEIS
WHERE NOME LIKE '%SILVA%'ORDER BY EMPRESA, CODIGO
)"},
    {"EXTRA_list", R"(
SELECT E.EMPRESA,
  E.EXTRA,
  E.BALCO,
  E.DESCRICAO AS DESCRICAO_EXTRA,
  E.VINGRUPO,
  E.VINCODIGO,
  TE.codtipo,
  TE.codsubtipo,
  TE.coddesdsubtipo,
  E.cod_tipoextra as codigo,
  Coalesce(TE.descr_subtipo, '')||Coalesce(' - '||TE.DESCR_DESDOBRA, '') as DESCRICAO_TIPO
FROM EXTRA E
  left join tipo_extra TE on TE.codigo = E.cod_tipoextra
WHERE e.BALCO NOT LIKE '3211%'
  and e.empresa = '1'
ORDER BY 7,8,9,11,2
)"},
    {"EXTRA_duplicate", R"(
select count(*) as Existe,
  (select max(coalesce(te.CodDesdSubTipo,0))+1 as Maximo from tipo_extra te where te.CodTipo =
      '1' and te.CodSubTipo = '1')
from tipo_extra
where CodDesdSubTipo = '1'
  and CodSubTipo = '1'
  and CodTipo = '1'
)"},
    {"EXTRA_search_text", R"(
SELECT te.*,
  Coalesce(TE.descr_subtipo, '')||Coalesce(' - '||TE.DESCR_DESDOBRA, '') as descricao
FROM TIPO_EXTRA te
WHERE (te.DESCR_SUBTIPO LIKE '%INSS%') OR (te.DESCR_DESDOBRA LIKE '%INSS%')
ORDER BY te.DESCR_SUBTIPO, te.DESCR_DESDOBRA ASCENDING
)"},
    {"BANK_relation", R"(
select *
from descon
)"},
    {"SUPPLIERS", R"(
select Nome,
  Codif,
  CodTip,
  InsMf,
  Dt_Inserir,
  DtCad,
  Dt_Alterar
from desFor
where Codif <> '0'
Order By 1
)"},
    {"PHASES_overlap", R"(
SELECT *
FROM TCEMG_RESPFASELIC
WHERE (('01.03.2016' BETWEEN DTINI AND DTFIM ) OR ('31.03.2016' BETWEEN DTINI AND DTFIM ))
  AND EMPRESA = '1'
  AND FASE = '5'
)"},
    {"PHASES_persons", R"(
select d.codif as codigo,
  d.nome,
  d.insmf as CPF,
  d.ender as endereco,
  d.cep,
  d.cepci as cidade,
  d.uf
from desfor d
where codtip = '02'
ORDER BY 1
)"},
    {"FORECASTS", R"(
SELECT CADPRO_FICHA_PREVISTA.*,
  CadLic.ProcLic
FROM CADPRO_FICHA_PREVISTA
  INNER JOIN CadLic ON CadLic.NumLic = CADPRO_FICHA_PREVISTA.NumLic
)"},
    {"FORECASTS_items", R"(
UPDATE CADPROLIC SET FICHA = '25'
WHERE NumLic = '7'
)"},
    {"ITEMS", R"(
select Disc1,
  CadPro,
  DtaInsere,
  DtaAlt
from CadEst
Order By 1
)"},
    {"ALLOCATION_search", R"(
select DESDIS.EMPRESA,
  DESDIS.Ficha,
  DESDIS.FICHA_EXTRA,
  DESDIS.CODLO,
  CASE WHEN DESDIS.EXTRA='N' THEN tabunidade.Nome ELSE EXTRA.DESCRICAO END AS Local,
  DESDIS.cfpro AS Funcional,
  DESDIS.catec AS Categoria,
  DESDIS.satua AS Saldo,
  DESDIS.saldo_reserva,
  tabcatec.nome AS NomeCategoria,
  tabacao.nome AS Ativ,
  DESDIS.dotac AS Dotacao,
  DESDIS.altdo AS ALTERACAO,
  DESDIS.BALCO,
  DESDIS.EXTRA,
  DESDIS.VINGRUPO,
  DESDIS.VINCODIGO,
  DESDIS.ESPECIAL,
  DESDIS.TIPO,
  DESDIS.CREDITO,
  DESDIS.FONINDUSO,
  DESDIS.FONGRUPO,
  DESDIS.FONCODIGO,
  TABPROGRAMA.NOME AS NOMEPROGRAMA
from desdis
  left join tabunidade on (tabunidade.poder = desdis.poder and tabunidade.orgao = desdis.orgao
      and tabunidade.unidade = desdis.unidade)
  left join EXTRA on (EXTRA.EXTRA = DESDIS.FICHA_EXTRA and EXTRA.EMPRESA = DESDIS.EMPRESA)
  left join tabcatec on (tabcatec.catec = desdis.catec)
  left join tabacao on (tabacao.projativ = desdis.projativ and tabacao.acao = desdis.acao)
  left join tabprograma on (tabprograma.programa = desdis.programa)
WHERE DESDIS.FICHA=25
  AND DESDIS.FICHA_EXTRA=3
  AND DESDIS.EMPRESA=1
  AND DESDIS.FUNDO=1
  AND (DESDIS.EXTRA='N' AND (DESDIS.CREDITO = 'OR' OR DESDIS.CREDITO IS NULL) OR
      (DESDIS.EXTRA='N' AND DESDIS.DOTAC=0 AND DESDIS.CREDITO='ES') OR (DESDIS.BALCO LIKE
      '3211%' AND DESDIS.EXTRA='S' ) OR (DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA='S' ))
ORDER BY DESDIS.CODLO,DESDIS.CFPRO,DESDIS.CATEC
)"},
};

// Fixture for the statement list: one database per suite instead of one per test, so the month of
// activity is loaded once for the whole list.
class SuiteStatements : public ::testing::TestWithParam<SuiteStatement> {
protected:
  // Runs once before the first parameter. fromUtf8 keeps accented literals such as PREGÃO
  // PRESENCIAL intact, so they equal the same literals in the statements, which the test body
  // decodes the same way.
  static void SetUpTestSuite() { s_db = std::make_unique<test::TestDb>(QString::fromUtf8(kMonthOfActivity)); }
  // Runs after the last parameter and drops the database, so it does not outlive the suite.
  static void TearDownTestSuite() { s_db.reset(); }
  // Static, so every parameter instance sees the same object. A unique_ptr, so it can be built in
  // SetUpTestSuite and released in TearDownTestSuite instead of at program exit. It is null before
  // setup and after teardown.
  static inline std::unique_ptr<test::TestDb> s_db;
};

// Chooses between query() and execute(): statements that yield rows are read, and any other
// statement is executed.
bool returnsRows(const QString &sql) {
  // Drops leading blanks and newlines, then keeps up to six characters in upper case. "\nwith
  // recursive TabNovaUnidade" gives "WITH R", and "\nexecute block as" gives "EXECUT".
  const QString head = sql.trimmed().left(6).toUpper();
  // SELECT must fill all six characters, while WITH is tested as a prefix because its head also
  // holds the blank and letter after it. Anything else, such as UPDATE, DELETE or EXECUTE BLOCK,
  // or text shorter than six characters that is not WITH, counts as not returning rows.
  return head == u"SELECT" || head.startsWith(u"WITH");
}

// Prepares and runs one entry of kStatements. The rows it returns are not inspected.
TEST_P(SuiteStatements, RunWithoutDatabaseError) {
  // Decoded as UTF-8, like the fixture, so accented literals reach the database in the same form
  // as the stored rows.
  const QString sql = QString::fromUtf8(GetParam().sql);
  // Only DatabaseError is turned into a readable failure here. Other exceptions are not caught by
  // this handler.
  try {
    // Row-returning statements are read; writes and blocks are executed, since they produce no
    // result set.
    if (returnsRows(sql))
      s_db->connection().query(sql);
    else
      s_db->connection().execute(sql);
  } catch (const DatabaseError &e) {
    // Reports the database's own message. The test name already carries the label, so the failing
    // statement and its error appear together.
    FAIL() << e.message().toStdString();
  }
}

// Schema is the instantiation prefix. The lambda names each instance after its label, for example
// Schema/SuiteStatements.RunWithoutDatabaseError/CTB_opening, so a single statement can be
// selected with a GoogleTest filter.
INSTANTIATE_TEST_SUITE_P(Schema, SuiteStatements, ::testing::ValuesIn(kStatements),
                         [](const auto &info) { return std::string(info.param.name); });

using Rows = std::vector<std::string>;

// Each row of a dataset as the texts of the given fields, joined by "|".
Rows rowsOf(Dataset d, const QStringList &fields) {
  // One string per record, in the dataset's order.
  Rows rows;
  // Rewinds with first() before reading, so all rows are listed even if the cursor had moved. An
  // empty dataset gives an empty vector.
  for (d.first(); !d.eof(); d.next()) {
    // The values of one record, in the order the fields were given.
    QStringList values;
    for (const QString &f : fields)
      values << d.text(f);
    // Joined with a bar. For example, NLANC 2, DEBIT 0, CREDIT 800 and SALDO 1800 give
    // "2|0|800|1800". A null field shows as nothing between bars, as in the viewliq expectation
    // "100|1||16/03/2016|500|4".
    rows.push_back(values.join(u'|').toStdString());
  }
  return rows;
}

// Checks the EXTRATO procedure, which lists an account's entries within a period with a running
// balance. Its arguments are account, history pattern, start, end, kind, cheque and order number.
// Kind A lists all entries, C credits and D debits.
TEST(Extrato, ListsTheAccountsMovementsOfThePeriodWithTheRunningBalance) {
  // Entry 1 (20 Feb, credit 1000) lies before the period and only forms the opening balance. Entry
  // 5 (1 Apr) lies after the period, and entry 6 belongs to account 2002; neither is listed. Entry
  // 7 has no CREDI and a negative DEBIT. The RECDIS and RECEIT rows tie collection order 7 to
  // entry 2 for the join at the end.
  test::TestDb db(QStringLiteral(R"(
    INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, FONGRUPO, FONCODIGO) VALUES ('1001', '001', '311120', 1, '1', '00');
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT) VALUES (1, '1001', '2016-02-20', 'SALDO', 1000, 0);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT, ORDCRE) VALUES (2, '1001', '2016-03-05', 'IPTU', 800, 0, 7);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT, ORDPG, CHEQN) VALUES (3, '1001', '2016-03-10', 'PAGAMENTO', 0, 300, 401, '850001');
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, DEBIT) VALUES (7, '1001', '2016-03-10', 'ESTORNO', -20);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT) VALUES (4, '1001', '2016-03-31', 'TARIFA', 0, 50);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT) VALUES (5, '1001', '2016-04-01', 'IPTU', 99, 0);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, HISTO, CREDI, DEBIT) VALUES (6, '2002', '2016-03-07', 'IPTU', 5, 0);
    INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (3, '1112020000000', 1, 'N');
    INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, VAREC) VALUES (3, 7, '1001', '2016-03-05', 800);
  )"));
  // The lambda's parameters come in a different order from the call. '%1' takes the history
  // pattern, '%2' the kind, '%3' the cheque and '%4' the order number, following the procedure's
  // argument order. Empty cheque and order strings filter nothing, as the first expectation shows.
  auto statement = [&](const char *kind, const char *cheque, const char *order, const char *history) {
    return rowsOf(
        db.connection().query(
            QStringLiteral("SELECT * FROM EXTRATO(1001, '%1', '01.03.2016', '31.03.2016', '%2', '%3', '%4')")
                .arg(QLatin1StringView(history), QLatin1StringView(kind), QLatin1StringView(cheque),
                     QLatin1StringView(order))),
        {"NLANC", "DEBIT", "CREDIT", "SALDO"});
  };
  // Opening balance 1000; a negative debit (a reversal) raises the balance.
  EXPECT_EQ(statement("A", "", "", "%"),
            (Rows{"2|0|800|1800", "3|300|0|1500", "7|-20|0|1520", "4|50|0|1470"}));
  // The running balance goes 1000 + 800 = 1800, then 1800 − 300 = 1500, 1500 − (−20) = 1520 and
  // 1520 − 50 = 1470. With kind C only entry 2 is listed, at 1800.
  EXPECT_EQ(statement("C", "", "", "%"), (Rows{"2|0|800|1800"}));
  // Kind D lists only debits, yet the first balance shown is 1500, not 1000 − 300 = 700. SALDO
  // runs over all the account's entries, including the credit left out of the list.
  EXPECT_EQ(statement("D", "", "", "%"), (Rows{"3|300|0|1500", "7|-20|0|1520", "4|50|0|1470"}));
  // Only entry 3 carries cheque 850001. Its balance still counts the earlier credit.
  EXPECT_EQ(statement("A", "850001", "", "%"), (Rows{"3|300|0|1500"}));
  // The order filter matches entry 3's ORDPG 401.
  EXPECT_EQ(statement("A", "", "401", "%"), (Rows{"3|300|0|1500"}));
  // The history argument is a LIKE pattern: TARI% picks the TARIFA entry and keeps its balance of
  // 1470.
  EXPECT_EQ(statement("A", "", "", "TARI%"), (Rows{"4|50|0|1470"}));

  // The bank-account file joins the statement with the collections behind it.
  const Dataset receipts = db.connection().query(
      QStringLiteral("SELECT O.FonGrupo||O.FonCodigo AS FonteRecurso, SUM(E.CREDIT) AS ValorEntrada "
                     "FROM EXTRATO(1001,'%','01.03.2016','31.03.2016','A','','') E "
                     "INNER JOIN RECEIT R ON R.ordcre = E.ordcre INNER JOIN RECDIS D ON D.ficha = R.ficha "
                     "INNER JOIN DESCON O ON O.CONTA = E.conta WHERE E.CREDIT > 0 AND E.NTRANSF IS NULL "
                     "AND D.EXTRA = 'N' GROUP BY 1"));
  // Only entry 2 has an ORDCRE, so only it joins a collection. The source is FONGRUPO 1 followed
  // by FONCODIGO 00, giving 100, and the amount is its credit of 800.
  EXPECT_EQ(rowsOf(receipts, {"FonteRecurso", "ValorEntrada"}), (Rows{"100|800"}));
}

// Checks ppa_lista_acoes(kind, date). For each entity and action it sums the amounts of the plan
// law, and with kind A also those of amending laws dated up to the given date.
TEST(PpaListaAcoes, SumsTheOriginalPlanAndTheAmendingLawsInForceAtTheDate) {
  // Law 1 is the plan (module PPA, NV). Laws 2 and 3 amend it (ALT, AL), dated 20 Nov 2015 and 10
  // May 2016. Entity 1 has an action line under each law; entity 2 has one under law 1 only.
  test::TestDb db(QStringLiteral(R"(
    INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (1, '1500', '2013-06-30', 'PPA', 'NV');
    INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (2, '1620', '2015-11-20', 'ALT', 'AL');
    INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (3, '1700', '2016-05-10', 'ALT', 'AL');
    INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, TIPO_LANC) VALUES (10, '0002', 'NV');
    INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', 'ADMINISTRACAO GERAL');
    INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO DO GABINETE');
    INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, ANO1, ANO4)
      VALUES (10, 1, 1, '02', '01', '04', '122', '2001', 10, 1000, 40);
    INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, ANO1)
      VALUES (10, 2, 1, '02', '01', '04', '122', '2001', 2, 200);
    INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, ANO1)
      VALUES (10, 3, 1, '02', '01', '04', '122', '2001', 5000);
    INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, ANO1)
      VALUES (10, 1, 2, '01', '01', '01', '031', '2001', 300);
  )"));
  // Kind and date are spliced into the call. Rows are ordered by EMPRESA so entity 1 comes first.
  // The _final columns are the ones read by the PRO and INCAMP statements.
  auto actions = [&](const char *kind, const char *date) {
    return rowsOf(
        db.connection().query(QStringLiteral("SELECT * FROM ppa_lista_acoes('%1', '%2') ORDER BY EMPRESA")
                                  .arg(QLatin1StringView(kind), QLatin1StringView(date))),
        {"EMPRESA", "PROGRAMA", "nomeprograma", "PROJATIV", "NOMEPROJATIV", "FUNCAO", "SUBFUNCAO",
         "meta1_final", "ano1_final", "ano2_final", "ano4_final"});
  };
  // On 1 Jan 2016 law 2 is in force and law 3 is not. So meta1 is 10 + 2 = 12 and ano1 is 1000 +
  // 200 = 1200. ano4 is 40 from law 1 alone, and the unset ano2 comes out 0. Entity 2 keeps 300
  // with a meta of 0.
  EXPECT_EQ(actions("A", "01.01.2016"),
            (Rows{"1|0002|ADMINISTRACAO GERAL|2001|MANUTENCAO DO GABINETE|04|122|12|1200|0|40",
                  "2|0002|ADMINISTRACAO GERAL|2001|MANUTENCAO DO GABINETE|01|031|0|300|0|0"}));
  // By 31 Dec 2016 law 3 counts too: ano1 is 1000 + 200 + 5000 = 6200. meta1 stays 12 because law
  // 3 sets no META1.
  EXPECT_EQ(actions("A", "31.12.2016").front(),
            "1|0002|ADMINISTRACAO GERAL|2001|MANUTENCAO DO GABINETE|04|122|12|6200|0|40");
  // Any other kind leaves the amending laws out.
  EXPECT_EQ(actions("I", "31.12.2016").front(),
            "1|0002|ADMINISTRACAO GERAL|2001|MANUTENCAO DO GABINETE|04|122|10|1000|0|40");
}

// Checks viewliq over the DESSUB rows of one commitment.
TEST(ViewLiq, ShowsTheSettlementsAndTheirAnnulmentsButNotThePayments) {
  // Sub 1 is a settlement of 500 with CODPER 4. Sub 2 carries NUMLIQ 1, VAPAG and DTPAG and no
  // VADEM. Sub 3 points to sub 1 through NUMSUBA with a VADEM of −100.
  test::TestDb db(QStringLiteral(R"(
    INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (100, 1, '2016-03-16', 500, 4);
    INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VAPAG, DTPAG) VALUES (100, 2, 1, '2016-03-20', 400, '2016-03-20');
    INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (100, 3, 1, '2016-03-25', -100);
  )"));
  // Sub 2 is not listed, and subs 1 and 3 appear in numsub order. Dates come out as dd/MM/yyyy
  // text. Nulls, such as sub 1's NUMSUBA and sub 3's CODPER, come out as empty fields.
  EXPECT_EQ(rowsOf(db.connection().query(QStringLiteral("SELECT * FROM viewliq ORDER BY numsub")),
                   {"pkemp", "numsub", "NUMSUBA", "datae", "vadem", "codper"}),
            (Rows{"100|1||16/03/2016|500|4", "100|3|1|25/03/2016|-100|"}));
}

// Checks that rows inserted with CODIGO 0 each get their own code, and that a second row with the
// same company, month, current account and detail is refused.
TEST(SicomMgSaldos, NumbersTheRowsWrittenWithCodeZeroAndKeepsOneRowPerKey) {
  // Built with no fixture SQL, so the table starts with no rows.
  test::TestDb db;
  auto &c = db.connection();
  // One statement for every row. CODIGO 0, EXERCICIO 2016, the account and the amounts are fixed.
  // The four placeholders take EMPRESA, MES, CONTACORRENTE and DETALHE, in that order.
  const QString insert = QStringLiteral(
      "INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, "
      "SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL) VALUES (0, ?, ?, 2016, '111110100', ?, ?, NULL, 5, 2, 3)");
  // Company 1, month 3, current account 00.
  c.execute(insert, {Value::integer(1), Value::integer(3), Value::text(QStringLiteral("00")),
                     Value::text(QStringLiteral("111110100;"))});
  // Company 1, month 3, current account 18. The lookup at the end finds this row, and the refused
  // insert repeats it.
  c.execute(insert, {Value::integer(1), Value::integer(3), Value::text(QStringLiteral("18")),
                     Value::text(QStringLiteral("111110100;100;"))});
  // Same account and detail as the previous row but company 2, so it is a separate row.
  c.execute(insert, {Value::integer(2), Value::integer(3), Value::text(QStringLiteral("18")),
                     Value::text(QStringLiteral("111110100;100;"))});
  // Company 1 again but month 4, another separate row.
  c.execute(insert, {Value::integer(1), Value::integer(4), Value::text(QStringLiteral("18")),
                     Value::text(QStringLiteral("111110100;100;"))});
  Dataset rows = c.query(QStringLiteral("SELECT DISTINCT CODIGO FROM SICOM_MG_SALDOS WHERE CODIGO <> 0"));
  // Four distinct nonzero codes for four inserts shows each 0 was replaced by a fresh number.
  EXPECT_EQ(rows.rowCount(), 4);
  // Repeats the second insert's values exactly. The database refuses it and execute throws
  // DatabaseError.
  EXPECT_THROW(c.execute(insert, {Value::integer(1), Value::integer(3), Value::text(QStringLiteral("18")),
                                  Value::text(QStringLiteral("111110100;100;"))}),
               DatabaseError);
  // The previous month's lookup of the trial balance.
  const Dataset previous =
      c.query(QStringLiteral("SELECT FIRST 1 SALDOFINAL FROM SICOM_MG_SALDOS  WHERE EXERCICIO = '2016'    "
                             "AND MES = '3'    AND EMPRESA = "
                             "'1'    AND CONTACORRENTE = '18'    AND DETALHE = '111110100;100;' "));
  // Only the second row matches company 1, month 3, account 18 and that detail; the others differ
  // in company or month. So its SALDOFINAL of 3 is returned. MES is given as the text '3', as the
  // trial-balance lookup builds it, and still matches the month stored from the integer 3.
  EXPECT_EQ(rowsOf(previous, {"SALDOFINAL"}), (Rows{"3"}));
}

// Checks the reference chart database built from the scripts in db/pcasp. It must hold the tables
// and columns that the mapping reads use.
TEST(PcaspReferenceDatabase, ScriptsLoadAndCarryTheMappingsReads) {
  // Holds the database file and is removed with it when dir goes out of scope. That happens after
  // the connection is destroyed, because the connection is declared later.
  QTemporaryDir dir;
  // Without a usable directory there is nowhere to create the file, so the test stops.
  ASSERT_TRUE(dir.isValid());
  db::ConnectionSettings settings;
  settings.database = dir.filePath(QStringLiteral("TCE_PCASP.FDB"));
  // SYSDBA is Firebird's administrator account.
  settings.user = QStringLiteral("SYSDBA");
  db::Connection c;
  // Creates a new, empty database file at that path.
  c.create(settings);
  // Loads the schema scripts found under the source tree's db/pcasp folder.
  db::RunSqlFolder(c, test::SourcePath(QStringLiteral("db/pcasp")));
  // Group 2 is inserted first, so the ORDER BY at the end is what puts group 1 first.
  c.execute(
      QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (2, '211110100', 'C', "
                     "'8.13-22', '2015', 'MG')"));
  c.execute(
      QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (1, '213110100', 'D', "
                     "'8.13-22', '2015', 'MG')"));
  // Reads issued by the mapping code. They only need to prepare and run; their results are not
  // checked.
  const char *const reads[] = {
      "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf "
      "= 'MG'",
      "select exerc_inicial from ESTADOS_PCASP where uf = 'MG'",
      "select codigo,dados from arq_aux where nomearq = 'CONTAS.XML'",
      "select * from TABCATEC where CATEC = '3390399900' and uf = 'MG' and ano = '2016' ",
      "select * from tabreceita where codre = '11120431' and uf = 'MG' and ano = '2016' ",
  };
  // Each read is tried separately, and its text is printed if it throws.
  for (const char *sql : reads)
    EXPECT_NO_THROW(c.query(QString::fromLatin1(sql))) << sql;
  // Both accounts start with 2 and share the event, year and state, so both are selected.
  const Dataset pairs =
      c.query(QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND "
                             "CONTA LIKE '2%' AND ANO='2015' AND UF = 'MG' ORDER BY GRUPO"));
  // Ordered by GRUPO: 1 (213110100, D) before 2 (211110100, C).
  EXPECT_EQ(rowsOf(pairs, {"GRUPO", "CONTA", "D_C"}), (Rows{"1|213110100|D", "2|211110100|C"}));
  // Closes the connection before the temporary directory is removed.
  c.close();
}

} // namespace
