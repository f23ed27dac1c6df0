/*
 * Sends fiscal coupons to a SAT manager over HTTP, consults, cancels and prints them, and records
 * the outcome in KORVA_PDV.CUPOM. A TSAT loads its settings when constructed and keeps the fields
 * of the last answer in its members, which later steps read. Its queries and HTTP client live in
 * one shared TF_SAT container, built on first use and deleted with the TSAT. Sending runs in a
 * fixed order: build the TX2 text, post it, store it, read the answer, consult the SAT for the
 * final status, then print. Answers are delimited text read by position, and each kind of request
 * has its own field order.
 */
#include "edoc/records/sat.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "framework/conexao_firedac.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/http_client.h"
#include "platform/net/url_encode.h"

// The one container shared by the TSAT code. container() creates it, and ~TF_SAT sets the pointer
// back to null so that the next use builds a new one.
TF_SAT* F_SAT = nullptr;

namespace {

// The bare CR breaks lines inside messages, while CRLF separates the lines of the TX2 text.
const QString kCR = QStringLiteral("\r");
const QString kCRLF = QStringLiteral("\r\n");
const QString kCaminho = QStringLiteral("/ManagerAPIWeb/nfce/");

// The coupon with its point of sale, the company's point-of-sale and emission parameters, and the customer
// (or the coupon's rural property) with the city of its postal code.
const char* const kSqlCupom =
    "SELECT /*PRG #8111*/ C.NUMERO_CUPOM, C.CHAVE_ACESSO, C.SITUACAO, C.CRIACAO_USER, C.TIPO_EMISSAO_NFCE,\n"
    "       PDV.SEQUENCIAL_PDV, PDV.NFCE_IMPRESSORA, PDV.SAT_SERIE, PDV.SAT_PORTA, PDV.SAT_IP, "
    "PDV.SAT_VERSAO,\n"
    "       PDV.SAT_SIGN_AC, PDV.FORMA_IMPRESSAO, PP.SAT_DELIMITADOR, PP.CNPJ_SOFTWARE_HOUSE,\n"
    "       P.SAT_ID_MODELO_DOCUMENTO, DECODE(C.CPF, '00000000000', 0, 1) INFORMADO_CLIENTE,\n"
    "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CL.ENDERECO, PR.ENDERECO) CLI_END,\n"
    "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CL.BAIRRO, PR.BAIRRO) CLI_BAIRRO,\n"
    "       INITCAP(DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CIDC.DESCRICAO, CIDP.DESCRICAO)) CLI_MUNI,\n"
    "       DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CIDC.UF, CIDP.UF) CLI_UF\n"
    "  FROM KORVA_PDV.CUPOM C\n"
    "  JOIN KORVA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
    "  LEFT JOIN KORVA_PDV.PARAMETROS PP ON PP.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN KORVA_FIN.CEP CEPC ON CEPC.CEP = CL.CEP\n"
    "  LEFT JOIN KORVA_FIN.CIDADE CIDC ON CIDC.ID_CIDADE = CEPC.CODIGO_CIDADE\n"
    "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KORVA_FIN.CEP CEPP ON CEPP.CEP = PR.CEP\n"
    "  LEFT JOIN KORVA_FIN.CIDADE CIDP ON CIDP.ID_CIDADE = CEPP.CODIGO_CIDADE\n"
    " WHERE C.ID_CUPOM = :id_cupom";

// The document group. In the SAT test environment the software house's CNPJ and the issuer's CNPJ and
// registration are the test identifiers (bound from the settings).
const char* const kSqlTagsSat =
    "SELECT /*PRG #8111*/ PDV.SAT_VERSAO versaoDadosEnt_A03,\n"
    "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFCE, 2, :P_CNPJ_SH_TESTE, "
    "LPAD(KORVA.SO_NUMERO(PP.CNPJ_SOFTWARE_HOUSE), 14, '0')) CNPJ_B11,\n"
    "       PDV.SAT_SIGN_AC signAC_B12, LPAD(PDV.SEQUENCIAL_PDV, 3, '0') numeroCaixa_B14,\n"
    "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFCE, 2, :P_CNPJ_EMITENTE_TESTE, LPAD(KORVA.SO_NUMERO(E.CGC), "
    "14, '0')) CNPJ_C02,\n"
    "       DECODE(P.IDENTIFICACAO_AMBIENTE_NFCE, 2, :P_IE_EMITENTE_TESTE, "
    "NVL(KORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ')) IE_C12,\n"
    "       ' ' IM_C13, ' ' cRegTribISSQN_C15, 'N' indRatISSQN_C16,\n"
    "       CASE WHEN PR.CNPJ IS NOT NULL THEN LPAD(KORVA.SO_NUMERO(PR.CNPJ), 14, '0')\n"
    "            WHEN LENGTH(C.CPF) = 14 AND NVL(CIDC.UF, ' ') <> 'EX' THEN C.CPF END CNPJ_E02,\n"
    "       CASE WHEN PR.CNPJ IS NULL AND LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000' THEN C.CPF END "
    "CPF_E03,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN NVL(C.NOME_CLIENTE, CL.NOME) END XNOME_E04,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CL.ENDERECO, "
    "PR.ENDERECO) END xLgr_G02,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN NVL(DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CL.NUMERO, "
    "PR.NUMERO), 'S/N') END nro_G03,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN ' ' END xCpl_G04,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CL.BAIRRO, PR.BAIRRO) "
    "END xBairro_G05,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN INITCAP(DECODE(C.ID_PROPRIEDADE_RURAL, NULL, "
    "CIDC.DESCRICAO, CIDP.DESCRICAO)) END xMun_G06,\n"
    "       CASE WHEN C.CPF <> '00000000000' THEN DECODE(C.ID_PROPRIEDADE_RURAL, NULL, CIDC.UF, CIDP.UF) END "
    "UF_G07,\n"
    "       KORVA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(C.VALOR_TRIBUTOS_APROX, 0) > 0 THEN "
    "C.VALOR_TRIBUTOS_APROX\n"
    "                                        ELSE NVL(C.VALOR_TRIBUTOS, 0) END, 2) vCFeLei12741_W22,\n"
    "       '#FIM TAGS#' FIM\n"
    "  FROM KORVA_PDV.CUPOM C\n"
    "  JOIN KORVA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
    "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_PDV.PARAMETROS PP ON PP.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  LEFT JOIN KORVA_FIN.CEP CEPC ON CEPC.CEP = CL.CEP\n"
    "  LEFT JOIN KORVA_FIN.CIDADE CIDC ON CIDC.ID_CIDADE = CEPC.CODIGO_CIDADE\n"
    "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KORVA_FIN.CEP CEPP ON CEPP.CEP = PR.CEP\n"
    "  LEFT JOIN KORVA_FIN.CIDADE CIDP ON CIDP.ID_CIDADE = CEPP.CODIGO_CIDADE\n"
    " WHERE C.ID_CUPOM = :P_ID_CUPOM";

// The item group. ICMS by the CST lists of the CF-e layout: 00, 20 and 90 taxed (origin, CST, rate); 40, 41,
// 50 and 60 without rate (origin, CST); a CSOSN of the simple regime 102, 300, 400 and 500 (origin, CSOSN),
// 900 (origin, CSOSN, rate). PIS and COFINS: CST 01, 02 and 05 by rate (base, rate / 100), 03 by quantity
// (quantity base, value per unit), 04 and 06 to 09 not taxed (CST only), 49 of the simple regime (CST only),
// 99 others (base and rate).
const char* const kSqlTagsSatItem =
    "SELECT /*PRG #8111*/ ROW_NUMBER() OVER (ORDER BY I.ID_CUPOM_ITEM) nItem_H02,\n"
    "       I.CODIGO_PRODUTO cProd_I02, I.DESCRICAO xProd_I04,\n"
    "       DECODE(TRIM(I.NCM), '99', '99', LPAD(KORVA.SO_NUMERO(I.NCM), 8, '0')) NCM_I05,\n"
    "       DECODE(I.CEST, NULL, NULL, LPAD(KORVA.SO_NUMERO(I.CEST), 7, '0')) CEST_I05C,\n"
    "       I.CFOP CFOP_I06, I.UNIDADE uCom_I07, KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) qCom_I08,\n"
    "       KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) vUnCom_I09, 'A' indRegra_I11,\n"
    "       CASE WHEN NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_ACRESCIMO, 0) <> 0\n"
    "            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_DESCONTO, 0), 2) END vDesc_I12,\n"
    "       CASE WHEN NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_ACRESCIMO, 0) <> 0\n"
    "            THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_ACRESCIMO, 0), 2) END vOutro_I13,\n"
    "       KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_TRIBUTOS, 0), 2) vItem12741_M02,\n"
    "       NVL(I.ORIGEM, '0') Orig_N06,\n"
    "       CASE WHEN I.CST_ICMS IN ('00', '20', '90', '40', '41', '50', '60') THEN I.CST_ICMS END CST_N07,\n"
    "       CASE WHEN I.CST_ICMS IN ('00', '20', '90', '900') THEN "
    "KORVA_PDV.FORMAT_VALOR_NFCE(I.ALIQUOTA_ICMS, 2) END pICMS_N08,\n"
    "       CASE WHEN I.CST_ICMS IN ('102', '300', '400', '500', '900') THEN I.CST_ICMS END CSOSN_N10,\n"
    "       I.CST_PIS CST_Q07,\n"
    "       CASE WHEN I.CST_PIS IN ('01', '02', '05', '99') THEN KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.BASE_PIS, "
    "I.QUANTIDADE * I.VALOR_UNITARIO), 2) END vBC_Q08,\n"
    "       CASE WHEN I.CST_PIS IN ('01', '02', '05', '99') THEN "
    "KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ALIQUOTA_PIS, 0) / 100, 4) END pPIS_Q09,\n"
    "       CASE WHEN I.CST_PIS = '03' THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) END qBCProd_Q10,\n"
    "       CASE WHEN I.CST_PIS = '03' THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_PIS, 4) END vAliqProd_Q11,\n"
    "       I.CST_COFINS CST_S07,\n"
    "       CASE WHEN I.CST_COFINS IN ('01', '02', '05', '99') THEN "
    "KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.BASE_COFINS, I.QUANTIDADE * I.VALOR_UNITARIO), 2) END vBC_S08,\n"
    "       CASE WHEN I.CST_COFINS IN ('01', '02', '05', '99') THEN "
    "KORVA_PDV.FORMAT_VALOR_NFCE(NVL(I.ALIQUOTA_COFINS, 0) / 100, 4) END pCOFINS_S09,\n"
    "       CASE WHEN I.CST_COFINS = '03' THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) END "
    "qBCProd_S10,\n"
    "       CASE WHEN I.CST_COFINS = '03' THEN KORVA_PDV.FORMAT_VALOR_NFCE(I.VALOR_COFINS, 4) END "
    "vAliqProd_S11,\n"
    "       NULL vBC_U02, NULL vAliq_U03, NULL cMunFG_U05, NULL cListServ_U06, NULL cServTribMun_U07,\n"
    "       NULL cNatOp_U08, NULL indIncFisc_U09, NULL infAdProd_V01,\n"
    "       '#FIM TAGS#' FIM\n"
    "  FROM KORVA_PDV.CUPOM_ITEM I\n"
    " WHERE I.ID_CUPOM = :P_ID_CUPOM\n"
    " ORDER BY I.ID_CUPOM_ITEM";

// The payment part: card receipts through TEF (a sale without its cancellation), manual receipts not in
// cash, manual cash receipts carrying the coupon's change.
const char* const kSqlTagsRecebCupom =
    "SELECT /*PRG #8111*/ FP.CODIGO_SEFAZ cMP_WA03, KORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) vMP_WA04, NULL "
    "cAdmC_WA05,\n"
    "       '#FIM TAGS#' FIM, 1 ORDEM, R.ID_CUPOM_RECEBIMENTO\n"
    "  FROM KORVA_PDV.CUPOM_RECEBIMENTO R JOIN KORVA_PDV.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = "
    "R.CODIGO_FORMA_PAGAMENTO\n"
    " WHERE R.ID_CUPOM = :P_ID_CUPOM AND R.ORIGEM = 'T'\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_PDV.CUPOM_TEF T WHERE T.ID_CUPOM_RECEBIMENTO = "
    "R.ID_CUPOM_RECEBIMENTO AND T.TIPO_OPERACAO = 'CRT')\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_PDV.CUPOM_TEF T WHERE T.ID_CUPOM_RECEBIMENTO = "
    "R.ID_CUPOM_RECEBIMENTO AND T.TIPO_OPERACAO = 'CNC')\n"
    "UNION ALL\n"
    "SELECT FP.CODIGO_SEFAZ, KORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2), NULL, '#FIM TAGS#', 2, "
    "R.ID_CUPOM_RECEBIMENTO\n"
    "  FROM KORVA_PDV.CUPOM_RECEBIMENTO R JOIN KORVA_PDV.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = "
    "R.CODIGO_FORMA_PAGAMENTO\n"
    " WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M' AND FP.CODIGO_SEFAZ <> '01'\n"
    "UNION ALL\n"
    "SELECT FP.CODIGO_SEFAZ, KORVA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2), NULL, '#FIM "
    "TAGS#', 3,\n"
    "       R.ID_CUPOM_RECEBIMENTO\n"
    "  FROM KORVA_PDV.CUPOM_RECEBIMENTO R JOIN KORVA_PDV.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = "
    "R.CODIGO_FORMA_PAGAMENTO\n"
    "  JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM\n"
    " WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M' AND FP.CODIGO_SEFAZ = '01'\n"
    " ORDER BY 5, 6";

// The selected columns carry the same names as in kSqlCupom, because lePontoDeVenda reads its six
// fields from either query.
const char* const kSqlParametroPdv =
    "SELECT SEQUENCIAL_PDV, NFCE_IMPRESSORA, SAT_SERIE, SAT_PORTA, SAT_IP, FORMA_IMPRESSAO FROM "
    "KORVA_PDV.PDV "
    "WHERE SEQUENCIAL_PDV = :SEQUENCIAL_PDV";

const char* const kParametrosComunicacao =
    "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.";

// Take the container through this function and not through F_SAT, which is null until the first
// call and again after a TSAT is destroyed.
TF_SAT& container() {
    if (!F_SAT) F_SAT = new TF_SAT(nullptr);
    return *F_SAT;
}

// A lone CR or a lone LF counts as well as the pair.
bool temQuebra(const QString& s) { return s.contains('\r') || s.contains('\n'); }

}  // namespace

// --- TF_SAT -----------------------------------------------------------------------------------------------

TF_SAT::TF_SAT(QWidget* owner) : ui::Form(owner, "F_SAT"), IdHTTP1(std::make_unique<net::HttpClient>()) {
    // Takes the member pointer by reference, so the new query is stored in the form's own field.
    // The destructor deletes these queries, so one added here must be added to its list too.
    auto query = [this](db::Query*& q, const char* nome, const char* sql) {
        q = new db::Query();
        q->objectName = nome;
        q->setSql(sql);
        registerDataSet(q);
    };
    query(Q_PDV_CUPOM, "Q_PDV_CUPOM", kSqlCupom);
    // Same SQL as Q_PDV_CUPOM in a second dataset. TSAT::carrega chooses between the two by
    // connection type and sets the database of Q_PDV_CUPOM only.
    query(Q_PDV_CUPOM_DBE, "Q_PDV_CUPOM_DBE", kSqlCupom);
    query(Q_PARAMETRO_PDV, "Q_PARAMETRO_PDV", kSqlParametroPdv);
    query(Q_TagsSAT, "Q_TagsSAT", kSqlTagsSat);
    query(Q_TagsSatItem, "Q_TagsSatItem", kSqlTagsSatItem);
    query(Q_TagsRecebCupom, "Q_TagsRecebCupom", kSqlTagsRecebCupom);
    finishCreate();
}

TF_SAT::~TF_SAT() {
    for (db::Query* q :
         {Q_PDV_CUPOM, Q_PDV_CUPOM_DBE, Q_PARAMETRO_PDV, Q_TagsSAT, Q_TagsSatItem, Q_TagsRecebCupom}) {
        q->close();
        delete q;
    }
    // Without this, container() would hand out a deleted object. The comparison keeps another
    // TF_SAT instance from clearing the shared pointer.
    if (F_SAT == this) F_SAT = nullptr;
}

// Replaces characters by position in two parallel strings, so both must keep the same length and
// order. "São João" becomes "Sao Joao" and "Nº" becomes "N."; a character missing from the first
// string, such as "ñ", passes unchanged.
QString TF_SAT::ReplaceCaracteres(const QString& valor) {
    static const QString de = QStringLiteral("áçéíóúàèìòùâêîôûãõëüÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString out = valor;
    for (QChar& c : out) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para[i];
    }
    return out;
}

// Writes the current row as name=value lines in column order, with the column alias as the tag
// name. Renaming or reordering a column in the SQL therefore changes the text that is sent. The
// caller moves between rows.
void TF_SAT::GerarTags(QStringList& arquivo, db::Query& Q_Tags) {
    for (int i = 0; i < Q_Tags.fieldCount(); ++i) {
        db::Field& f = Q_Tags.field(i);
        // The marker column ends the tags. The payment query has its sort columns ORDEM and
        // ID_CUPOM_RECEBIMENTO after it, and they must not reach the text.
        if (f.fieldName().toUpper() == "FIM") break;
        // A NULL column writes no tag at all, while a column holding ' ' is trimmed to an empty
        // value, as in "IM_C13=". The SQL uses that difference to choose between an absent tag and
        // an empty one.
        if (f.isNull()) continue;
        arquivo << f.fieldName() + "=" + TextoEmUmaLinha(ReplaceCaracteres(f.asString())).trimmed();
    }
}

// --- TSAT -------------------------------------------------------------------------------------------------

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao) {
    // The destructor does not run for an object whose constructor throws, so ~TSAT could not
    // release the container here.
    try {
        carrega(id_cupom, tipoConexao);
    } catch (...) {
        // A client that failed to start leaves no container behind.
        delete F_SAT;
        // Rethrown as it is, so the caller sees the exact message of the rule that failed.
        throw;
    }
}

// Loads the coupon with its point of sale and refuses to go on when a setting needed for sending
// is missing. The point of sale is read before the rules, because the first rule tests the members
// it fills.
void TSAT::carrega(double id_cupom, TTipoConexao tipoConexao) {
    TF_SAT& sat = container();
    db::Query& q = tipoConexao == TTipoConexao::tcDBE ? *sat.Q_PDV_CUPOM : *sat.Q_PDV_CUPOM_DBE;
    // The query lives in the shared container, so the connection is set again on each load.
    // pontoDeVenda throws when none was given.
    if (tipoConexao == TTipoConexao::tcDBE) q.setDatabase(&pontoDeVenda());
    q.close();
    q.paramByName("id_cupom").setValue(id_cupom);
    q.open();
    auto v = [&](const char* campo) { return q.fieldByName(campo).asString(); };
    lePontoDeVenda(q);
    FNumeroCupom = v("NUMERO_CUPOM");
    FDelimitador = v("SAT_DELIMITADOR");
    // The cast drops the fraction and keeps plain digits: 1234567.0 gives "1234567", where
    // formatting the double directly would give "1.23457e+06". This text goes out as IdIntegracao
    // and is converted back to a number for the updates.
    FIdCupom = QString::number(qint64(id_cupom));
    const struct {
        bool vazio;
        const char* mensagem;
    } regras[] = {
        {FPortaSat.trimmed().isEmpty() || FIpSat.trimmed().isEmpty(), kParametrosComunicacao},
        {FDelimitador.isEmpty(),
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
         "na korva_pdv.parametros campo sat_delimitador."},
        {v("CNPJ_SOFTWARE_HOUSE").trimmed().isEmpty(), "O CNPJ da Software House não está parametrizado."},
        {v("SAT_VERSAO").trimmed().isEmpty(), "A versão do SAT utilizado não está parametrizada."},
        {v("SAT_ID_MODELO_DOCUMENTO").trimmed().isEmpty(),
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {v("SAT_SIGN_AC").trimmed().isEmpty(), "A assinatura do SAT não está parametrizada."},
    };
    // The rules are reported one at a time in table order, so a missing port or IP comes before a
    // missing delimiter. The delimiter is tested untrimmed, which lets a tab or a blank serve as
    // one.
    for (const auto& r : regras)
        if (r.vazio) throw std::runtime_error(r.mensagem);
    // The SQL gives 0 for a CPF of eleven zeros and 1 for anything else, NULL included. With 0,
    // the address checks are skipped.
    if (q.fieldByName("INFORMADO_CLIENTE").asInteger() == 1) {
        const struct {
            const char* campo;
            const char* mensagem;
        } cliente[] = {
            {"CLI_UF",
             "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
            {"CLI_MUNI",
             "O município do cliente não foi informado. Por favor verifique se o município está informado "
             "no cadastro do cliente."},
            {"CLI_BAIRRO",
             "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no "
             "cadastro do cliente."},
            {"CLI_END",
             "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
             "cadastro do cliente."},
        };
        // State and city are both reached through the customer's postal code. When that code is
        // not registered both are empty, and the state's message, which points to the postal code,
        // is the one shown.
        for (const auto& c : cliente)
            if (v(c.campo).trimmed().isEmpty()) throw std::runtime_error(c.mensagem);
    }
}

// Loads a point of sale without a coupon, which gives printing what it needs. The coupon id and
// the delimiter are not loaded here, and sending, consulting and cancelling depend on the
// delimiter to read their answers.
TSAT::TSAT(double sequencialPDV) {
    try {
        carrega(sequencialPDV);
    } catch (...) {
        delete F_SAT;
        throw;
    }
}

void TSAT::carrega(double sequencialPDV) {
    TF_SAT& sat = container();
    db::Query& q = *sat.Q_PARAMETRO_PDV;
    q.close();
    q.paramByName("SEQUENCIAL_PDV").setValue(sequencialPDV);
    q.open();
    lePontoDeVenda(q);
    // Just the address of the SAT is required here; the coupon load also checks the delimiter, the
    // version, the signature and the customer.
    if (FPortaSat.trimmed().isEmpty() || FIpSat.trimmed().isEmpty())
        throw std::runtime_error(kParametrosComunicacao);
}

// Deleting a null pointer does nothing, so this holds even when the container is already gone.
// References to its queries or HTTP client end here too.
TSAT::~TSAT() { delete F_SAT; }

// Copies the values into members, so they outlive the query being closed or reopened. A query
// passed here must select these six columns.
void TSAT::lePontoDeVenda(db::Query& q) {
    auto v = [&](const char* campo) { return q.fieldByName(campo).asString(); };
    FPortaSat = v("SAT_PORTA");
    FIpSat = v("SAT_IP");
    FSequencialPDV = q.fieldByName("SEQUENCIAL_PDV").asFloat();
    FNomeImpressora = v("NFCE_IMPRESSORA");
    FSerie = v("SAT_SERIE");
    FFormaImpressao = v("FORMA_IMPRESSAO");
}

// The coupon updates and the tag queries go through this connection, so a missing one is reported
// by a message before it is dereferenced.
db::Database& TSAT::pontoDeVenda() const {
    if (!conexaoFireDAC) throw std::runtime_error("A conexão do ponto de venda não foi informada.");
    return conexaoFireDAC->FDConnection();
}

// The members keep the values as stored and carrega trims only for its test, so the blanks have to
// be removed here or they would end up in the URL.
QString TSAT::base() const { return "http://" + FIpSat.trimmed() + ":" + FPortaSat.trimmed(); }

// Returns the shared client, reset and carrying the login cookie read from the current settings.
// Call it again for each request, as the code below does, and do not keep the reference beyond the
// life of the container.
net::HttpClient& TSAT::http() {
    net::HttpClient& h = *container().IdHTTP1;
    h.reset();
    const QString cnpj = korva::setting("sat/cnpj").toString(),
                  grupo = korva::setting("sat/grupo").toString(),
                  usuario = korva::setting("sat/usuario").toString(),
                  senha = korva::setting("sat/senha").toString();
    // A line break in a setting would end the Cookie header early and start another one.
    for (const QString& s : {cnpj, grupo, usuario, senha})
        if (temQuebra(s))
            throw std::runtime_error("Atenção! Parâmetro do SAT com quebra de linha não é permitido!");
    h.setCookieLine("ManagerAPIWeb=cnpj=" + cnpj + "&grupo=" + grupo + "&usuario=" + usuario +
                    "&senha=" + senha + ";");
    return h;
}

// Builds the TX2 text: a head, the document tags, one INCLUIRITEM to SALVARITEM block per item,
// one payment block per receipt, an optional printer and the closing SALVAR. The head uses
// FIdCupom and the queries use rCFe.id_NFCe, so both must be the same coupon.
void TSAT::GerarTX2Sat(TNFCe& rCFe, db::Query& q_Parametros) {
    TF_SAT& sat = container();
    QStringList linhas;
    // ConsultarCFeSAT later finds the coupon in the SAT by this IdIntegracao, so the two must use
    // the same value.
    linhas << "Formato=tx2"
           << "IdIntegracao=" + FIdCupom << "INCLUIR";
    // Points a query at the point of sale and reopens it for this coupon. Closing first drops the
    // rows of an earlier coupon, since the queries are shared.
    auto abre = [&](db::Query& q) {
        q.setDatabase(&pontoDeVenda());
        q.close();
        q.paramByName("P_ID_CUPOM").setValue(rCFe.id_NFCe);
        // Only the document query has the three test parameters, hence the lookup. They are bound
        // in any environment, and the SQL uses them just when IDENTIFICACAO_AMBIENTE_NFCE is 2.
        if (q.params().find("P_CNPJ_SH_TESTE")) {
            q.paramByName("P_CNPJ_SH_TESTE")
                .setValue(korva::setting("sat/teste/cnpjSoftwareHouse").toString());
            q.paramByName("P_CNPJ_EMITENTE_TESTE")
                .setValue(korva::setting("sat/teste/cnpjEmitente").toString());
            q.paramByName("P_IE_EMITENTE_TESTE")
                .setValue(korva::setting("sat/teste/ieEmitente").toString());
        }
        q.open();
    };
    abre(*sat.Q_TagsSAT);
    if (!sat.Q_TagsSAT->isEmpty()) sat.GerarTags(linhas, *sat.Q_TagsSAT);
    abre(*sat.Q_TagsSatItem);
    // nItem_H02 is numbered by the same column that sorts the query, so the blocks come out as 1,
    // 2, 3 in the order written here.
    for (sat.Q_TagsSatItem->first(); !sat.Q_TagsSatItem->eof(); sat.Q_TagsSatItem->next()) {
        linhas << "INCLUIRITEM";
        sat.GerarTags(linhas, *sat.Q_TagsSatItem);
        linhas << "SALVARITEM";
    }
    abre(*sat.Q_TagsRecebCupom);
    // Rows come sorted by ORDEM and then by receipt: card through TEF, manual not in cash, manual
    // cash. Cash includes the change, so a receipt of 45.00 with 5.00 of change is sent as 50.00.
    for (sat.Q_TagsRecebCupom->first(); !sat.Q_TagsRecebCupom->eof(); sat.Q_TagsRecebCupom->next()) {
        linhas << "INCLUIRPARTE=PAGAMENTO";
        sat.GerarTags(linhas, *sat.Q_TagsRecebCupom);
        linhas << "SALVARPARTE=PAGAMENTO";
    }
    const QString impressora = q_Parametros.fieldByName("NFCE_IMPRESSORA").asString();
    // "E" is also the value that makes ImprimirCFE print through the SAT. Here it is read from the
    // caller's q_Parametros and not from the members loaded by carrega.
    if (q_Parametros.fieldByName("FORMA_IMPRESSAO").asString() == "E" && !impressora.isEmpty())
        linhas << "Impressora=" + impressora;
    linhas << "SALVAR";
    // Assigned only once the text is complete, so a query that throws leaves the caller's previous
    // text as it was.
    rCFe.NFCe = std::move(linhas);
}

// Turns an answer containing "EXCEPTION", in any letter case, into a C++ exception. Up to two
// leading fields are dropped: with "|" as delimiter, "EXCEPTION|12|Falha" throws " Falha". An
// answer with no delimiter is thrown whole, and an empty one passes, so callers must test for that
// themselves.
void TSAT::VerificarExcecao(const QString& resposta) const {
    if (!resposta.toUpper().contains("EXCEPTION")) return;
    QString resto = resposta;
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = resto.indexOf(FDelimitador);
        if (at < 0) break;
        resto = resto.mid(at + FDelimitador.size());
    }
    throw std::runtime_error((" " + resto).toStdString());
}

// Splits an answer into its fields, keeping empty ones so that positions do not shift. An empty
// answer also ends in this exception, as it cannot contain the delimiter.
QStringList TSAT::campos(const QString& resposta) const {
    if (FDelimitador.isEmpty() || !resposta.contains(FDelimitador))
        throw std::runtime_error(
            "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
            "diferente do Delimitador configurado no NeverStop, por favor verifique.");
    return resposta.split(FDelimitador);
}

namespace {
// The answer from the delimiter that ends field `n` (1-based) on, that delimiter included.
QString restoDesde(const QString& resposta, const QString& delimitador, int n) {
    // Starting one delimiter length before the text makes the first search begin at 0. For
    // "a|b|c|d" and n = 3 the delimiters are found at 1, 3 and 5, and "|d" is returned; with fewer
    // than n delimiters the result is empty.
    qsizetype at = -delimitador.size();
    for (int i = 0; i < n; ++i) {
        at = resposta.indexOf(delimitador, at + delimitador.size());
        if (at < 0) return {};
    }
    return resposta.mid(at);
}
}  // namespace

// The order is protocol, key, status, then description. With "|" as delimiter, "77|K1|06000|Ok"
// sets FStat to "06000" and FDescricao to "|Ok". The description is taken as the rest of the text,
// so delimiters inside it are kept.
QString TSAT::LerRespostaEnvio(const QString& resposta) {
    const QStringList f = campos(resposta);
    FProtocolo = f.value(0);
    FChave = f.value(1);
    FStat = f.value(2);
    FDescricao = restoDesde(resposta, FDelimitador, 3);
    return FStat;
}

// The consult answer has its own order, with the key first and the status third. value() gives an
// empty string for a position the answer lacks, so a short answer clears the members instead of
// failing.
void TSAT::LerRespostaConsulta(const QString& resposta) {
    const QStringList f = campos(resposta);
    FChave = f.value(0);
    FStat = f.value(2);
    // A date written year-month-day loses its hyphens and is rebuilt as day/month/year, the form
    // the TO_DATE mask of AtualizarSituacaoCupom expects. Anything that does not leave eight
    // characters becomes an empty date, which is stored as NULL.
    const QString data = QString(f.value(4)).remove('-');
    FDataEmissao = data.size() == 8 ? data.mid(6, 2) + "/" + data.mid(4, 2) + "/" + data.left(4) : QString();
    FHoraEmissao = f.value(5);
    FNumeroCupomConsulta = f.value(6);
    // The number answered by the SAT replaces the one loaded from the coupon row.
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = f.value(9);
}

// Here the status is the second field, not the third as in the other two answers. FChave is left
// alone because this answer is not read for a key.
QString TSAT::LerRespostaCancelamento(const QString& resposta) {
    const QStringList f = campos(resposta);
    FProtocolo = f.value(0);
    FStat = f.value(1);
    FDescricao = restoDesde(resposta, FDelimitador, 2);
    return FStat;
}

// Stores the sent text in the coupon row. A database error is thrown again with a heading that
// tells this step apart from the sending itself.
void TSAT::GravarTX2Cupom(const QString& tx2) {
    try {
        db::Query q(&pontoDeVenda());
        q.setSql("BEGIN\n  UPDATE KORVA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM;\nEND;");
        q.paramByName("TXT2").setValue(tx2);
        q.paramByName("ID_CUPOM").setValue(FIdCupom.toLongLong());
        q.execSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Erro ao atualizar o TX2!" + kCR + QString::fromUtf8(e.what())).toStdString());
    }
}

// Writes the status, key, number and series of the last consult, so LerRespostaConsulta must have
// run first. The row changes only when the status differs, which makes a repeated consult
// harmless. An authorisation date already stored is kept.
void TSAT::AtualizarSituacaoCupom(const TRetornoManager& retorno) {
    try {
        // The date and time of issue as the SAT answered them (time as hhmmss or hh:mm:ss).
        const QString hora = QString(FHoraEmissao).remove(':').leftJustified(6, '0').left(6);
        // A time of "14:30" has become "143000" by now and gives "14:30:00"; an empty time gives
        // "00:00:00".
        const QString emissao =
            FDataEmissao + " " + hora.left(2) + ":" + hora.mid(2, 2) + ":" + hora.mid(4, 2);
        db::Query q(&pontoDeVenda());
        q.setSql(
            "BEGIN\n"
            "  UPDATE KORVA_PDV.CUPOM\n"
            "     SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE, NUMERO_DOCUMENTO = :NUMERO, SERIE_NFE = "
            ":SERIE,\n"
            "         DATA_AUTORIZACAO = CASE WHEN :SITUACAO = 'A' THEN NVL(DATA_AUTORIZACAO,\n"
            "                            TO_DATE(:EMISSAO, 'DD/MM/YYYY HH24:MI:SS')) ELSE DATA_AUTORIZACAO "
            "END\n"
            "   WHERE ID_CUPOM = :ID_CUPOM AND NVL(SITUACAO, ' ') <> :SITUACAO;\n"
            "END;");
        // An empty status is bound as NULL. The WHERE comparison with NULL is never true in SQL,
        // so the coupon stays untouched when the SAT answers a status that ConsultarCFeSAT does
        // not map.
        q.paramByName("SITUACAO")
            .setValue(retorno.situacao.isEmpty() ? QVariant() : QVariant(retorno.situacao));
        q.paramByName("CHAVE").setValue(FChave);
        q.paramByName("NUMERO").setValue(FNumeroCupomConsulta);
        q.paramByName("SERIE").setValue(FSerie);
        // Without a date the text would hold just a time, which TO_DATE could not read with this
        // mask, so NULL is bound instead.
        q.paramByName("EMISSAO").setValue(FDataEmissao.isEmpty() ? QVariant() : QVariant(emissao));
        q.paramByName("ID_CUPOM").setValue(FIdCupom.toLongLong());
        q.execSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("Falha ao atualizar o cupom! " + QString::fromUtf8(e.what())).toStdString());
    }
}

// Runs the whole sending of a coupon. Failures up to and including the consult leave as an
// exception, while a failed print is left in FFalhaImpressao and the result is still returned.
TRetornoManager TSAT::enviarCFESat(TNFCe& rCFe, db::Query& q_Parametros) {
    try {
        GerarTX2Sat(rCFe, q_Parametros);
        const QString tx2 = rCFe.NFCe->join(kCRLF);
        const QString resposta =
            http()
                .post(base() + kCaminho + "envia",
                      net::Body{net::managerEncode(tx2).toUtf8(), "application/x-www-form-urlencoded"})
                .text();
        // Stored before the answer is examined, so the text of a rejected coupon is kept too. If
        // the post itself throws, nothing is stored.
        GravarTX2Cupom(tx2);
        VerificarExcecao(resposta);
        if (resposta.isEmpty())
            throw std::runtime_error("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT");
        // Any status other than 06000 counts as a failure, and the message carries the whole
        // answer.
        if (LerRespostaEnvio(resposta) != "06000")
            throw std::runtime_error(("Problema ao Enviar CFe ao SAT: " + resposta).toStdString());
        // The send answer brings no number or issue date, so the consult supplies them and also
        // updates the coupon row. It sets FChave again, which is the key printed next.
        TRetornoManager retorno = ConsultarCFeSAT();
        // The coupon is authorised by now: a print that fails is told apart, never as a failed send.
        try {
            ImprimirCFE(FChave);
        } catch (const std::exception& e) {
            FFalhaImpressao = "Falha na impressão do CF-e: " + QString::fromUtf8(e.what());
        }
        return retorno;
    } catch (const std::exception& e) {
        // The new exception is a plain runtime_error, so a more specific type thrown by a step is
        // lost here and only its text remains.
        throw std::runtime_error(("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado." +
                                  kCR + QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

// Asks the SAT for the coupon by FIdCupom, updates the coupon row and returns the result.
TRetornoManager TSAT::ConsultarCFeSAT() {
    TRetornoManager retorno;
    const QString resposta =
        http().get(base() + kCaminho + "consultaoffline?consulta=sat&filtro=idintegracao=" + FIdCupom).text();
    if (resposta.isEmpty())
        throw std::runtime_error("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
    // Tested before VerificarExcecao, so that an answer holding both texts is still reported with
    // the type that means not found.
    if (resposta.toUpper().contains("NENHUM REGISTRO FOI ENCONTRADO"))
        throw TRegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
    VerificarExcecao(resposta);
    LerRespostaConsulta(resposta);
    retorno.numero_documento = FNumeroCupomConsulta;
    retorno.chaveAcesso = FChave;
    // 06000 gives status A with code 100, and 07000 gives C with code 101. With another status the
    // number and key are returned, but the status stays empty and the update changes nothing.
    if (FStat == "06000") {
        retorno.situacao = "A";
        retorno.codigoRetorno = "100";
        retorno.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
    } else if (FStat == "07000") {
        retorno.situacao = "C";
        retorno.codigoRetorno = "101";
        retorno.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
    }
    AtualizarSituacaoCupom(retorno);
    return retorno;
}

// Cancels by access key. A refusal is returned with an empty status and the SAT's text, not
// thrown, so the caller must test situacao. The coupon row is not updated here; ConsultarCFeSAT
// does that.
TRetornoManager TSAT::CancelarCFESAT(const QString& Chave_Acesso, const QString&) {
    TRetornoManager retorno;
    const QString resposta = http()
                                 .post(base() + kCaminho + "cancela",
                                       net::Body{net::managerEncode("chavenota=" + Chave_Acesso).toUtf8(),
                                                 "application/x-www-form-urlencoded"})
                                 .text();
    VerificarExcecao(resposta);
    if (LerRespostaCancelamento(resposta) == "07000") {
        retorno.situacao = "C";
        retorno.descricaoRetorno = FDescricao;
    } else {
        retorno.situacao.clear();
        retorno.descricaoRetorno =
            kCR + " Problema ao Cancelar CFe pelo SAT. " + kCR + FStat + ": " + FDescricao;
    }
    return retorno;
}

namespace {

// The addresses a host name stands for (an address stands for itself); none when it does not resolve.
QList<QByteArray> enderecosDe(const QString& host) {
    QList<QByteArray> enderecos;
    addrinfo dica{};
    // Asks for IPv4 and IPv6 alike. The socket type below keeps an address from being listed once
    // per protocol.
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), nullptr, &dica, &lista) != 0) return enderecos;
    // The bytes are copied into the result, 4 for IPv4 and 16 for IPv6, so the system's list can
    // be freed afterwards. The differing sizes also keep the two families from comparing equal.
    for (addrinfo* a = lista; a; a = a->ai_next) {
        if (a->ai_family == AF_INET)
            enderecos << QByteArray(reinterpret_cast<const char*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr), 4);
        else if (a->ai_family == AF_INET6)
            enderecos << QByteArray(reinterpret_cast<const char*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr), 16);
    }
    ::freeaddrinfo(lista);
    return enderecos;
}

// Accepts any IPv4 address whose first byte is 127, and the IPv6 address of fifteen zero bytes
// followed by a one.
bool loopback(const QByteArray& e) {
    static const QByteArray seis = QByteArray(15, '\0') + '\1';
    return (e.size() == 4 && e.at(0) == 127) || e == seis;
}

}  // namespace

// The same machine under two names: equal names, names of a common address, or both this machine's own
// loopback ("localhost" and 127.0.0.1).
bool TSAT::mesmoServidor(const QString& a, const QString& b) {
    // Equal names need no lookup, so this case works even when the name does not resolve.
    if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
    const QList<QByteArray> ea = enderecosDe(a), eb = enderecosDe(b);
    // Needed before the last line as well: all_of is true for an empty list, so two names that do
    // not resolve would otherwise count as the same machine.
    if (ea.isEmpty() || eb.isEmpty()) return false;
    for (const QByteArray& e : ea)
        if (eb.contains(e)) return true;
    // Covers a name that resolves only to the IPv6 loopback against an IPv4 one, where no address
    // is shared.
    return std::all_of(ea.begin(), ea.end(), loopback) && std::all_of(eb.begin(), eb.end(), loopback);
}

// Prints in one of two ways. With "E" the SAT sends the coupon to the printer itself; otherwise it
// answers with the address of a PDF, which is fetched, saved and printed from here. The SAT's
// answer is returned in both cases.
QString TSAT::ImprimirCFE(const QString& chaveAcesso) {
    const QString chave = net::managerEncode(chaveAcesso);
    if (FFormaImpressao == "E") {
        QString url = base() + kCaminho + "imprime?ChaveNota=" + chave + "&Url=0&ModoImpressao=impressora";
        // Without a printer name the parameter is left out of the request.
        if (!FNomeImpressora.isEmpty()) url += "&Impressora=" + net::managerEncode(FNomeImpressora);
        return http().get(url + "&quantidade=1").text();
    }
    const QString resposta =
        http().get(base() + kCaminho + "imprime?ChaveNota=" + chave + "&Url=1&ModoImpressao=PDF").text();
    // The PDF is fetched only from the SAT's own service (the manager may name itself otherwise), and kept
    // only when it is one.
    const QUrl endereco(resposta.trimmed());
    // An address without a port counts as port 80 on both sides, so writing the port or omitting
    // it compares equal. An error text in place of an address fails this check and appears in the
    // message.
    const QUrl sat(base());
    if (!endereco.isValid() || endereco.scheme() != "http" || !mesmoServidor(endereco.host(), sat.host()) ||
        endereco.port(80) != sat.port(80))
        throw std::runtime_error(
            ("Endereço do PDF do CF-e fora do SAT: " + resposta.trimmed()).toStdString());
    // http() puts the login cookie on this request as well, so the address check has to come
    // first.
    const QByteArray pdf = http().get(endereco.toString()).body;
    if (!pdf.startsWith("%PDF-"))
        throw std::runtime_error("O SAT não devolveu um PDF para o CF-e " + chaveAcesso.toStdString());
    // Each database user gets a separate folder under the temporary directory.
    const QString pasta = QDir(QDir::tempPath()).filePath("korva-sat-" + UsuarioBanco().toLower());
    QDir().mkpath(pasta);
    // mkpath applies the default rights, so they are narrowed to the owner afterwards, also when
    // the folder already existed.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString nome = NomeArquivoValido(chaveAcesso);
    // Leaves no ".." in the file name: "a..b" becomes "a-b".
    nome.replace("..", "-");
    QFile arquivo(QDir(pasta).filePath(nome + ".pdf"));
    // A write shorter than the PDF counts as a failure, so a cut file is not printed. Printing the
    // same coupon again overwrites its file.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(pdf) != pdf.size())
        throw std::runtime_error(arquivo.errorString().toStdString());
    // Closing flushes the buffered bytes, so the file is complete before it is handed over by
    // name.
    arquivo.close();
    ImprimeArquivo(arquivo.fileName());
    return resposta;
}
