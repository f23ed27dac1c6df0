/*
 * Builds and runs the billing window of one purchase order: its settlements, the fiscal notes of
 * the selected settlement, and the buttons that act on them. The constructor creates queries,
 * controls and handlers, and FormShow then loads everything for the order that is current in the
 * billing main window. From there the current row of Q_Acerto is the shared state: opening or
 * scrolling it refreshes the category, the notes query and the button states. Work done elsewhere
 * is reached through static function hooks, after which the queries are read again. Closing the
 * window is allowed only after the advances and legal-person checks, and it empties the staged
 * advances.
 */
#include "cattle/settlement/faturamento_detalhe.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "cattle/orders/ordem_compra.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/login_faturamento.h"
#include "cattle/settlement/notas_acerto.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/entry_grid5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Set at the end of the constructor and cleared by the destructor, so it is null while no such
// window exists.
TF_FaturamentoDetalhe* F_FaturamentoDetalhe = nullptr;

// These hooks are empty until someone assigns them. The code tests each before calling it, so an
// unassigned one makes its button or menu item do nothing. CriaConsoleEdoc and AbreDetalheOrdem
// below start with a default instead.
CriaItemFaturamentoDetalheFn TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::AbreParametrosAcerto;
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::AbreDocumentosFinanceiros;
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::GeraDevolucaoAcerto;
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::GeraEstornoAcerto;
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::DesfazEstornoAcerto;
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::EnviaEmailPecuarista;
std::function<void(TF_FaturamentoDetalhe&, int)> TF_FaturamentoDetalhe::OperacaoNotaDevolucao;
std::function<std::shared_ptr<IImplementsEdoc>(double)> TF_FaturamentoDetalhe::CriaConsoleEdoc = [](double empresa) {
    // The console comes back through the reference parameter. The shared pointer takes ownership
    // of it; if none was created the pointer stays null, which the caller tests before use.
    IImplementsEdoc* console = nullptr;
    criarTelaEdoc(0, console, empresa);
    return std::shared_ptr<IImplementsEdoc>(console);
};
// The order's detail through the purchase-order browser, created hidden and opened on this one order.
std::function<void(TF_FaturamentoDetalhe&)> TF_FaturamentoDetalhe::AbreDetalheOrdem = [](TF_FaturamentoDetalhe& d) {
    // Reads company and production line from the main window's current order, so
    // F_FaturamentoEntrada must exist when this hook runs.
    AbreOrdemCompraFaturamento(&d, F_FaturamentoEntrada->ordemCampo("Empresa"), F_FaturamentoEntrada->ordemCampo("ID_LINHA_PRODUCAO"),
                               d.ordemAtual(), true);
};

// The purchase-order browser is a local object that lives for this call alone. It is filtered to
// one order and its change button is clicked by code, which opens that order as if the user had
// picked it in the list.
void AbreOrdemCompraFaturamento(QWidget* dono, const QVariant& empresa, const QVariant& linha, double ordem,
                                bool comParametros) {
    TF_OrdemCompra browser(dono);
    if (comParametros) {
        // The company's parameters are loaded before the list, and the production line is located
        // after its query is open. With comParametros false these queries stay as the browser's
        // own creation left them.
        browser.Q_Parametros->close();
        browser.Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(empresa);
        browser.Q_Parametros->open();
        browser.Q_Empresa->close();
        browser.Q_Empresa->open();
        browser.Q_Empresa->locate("ID_LINHA_PRODUCAO", linha);
        browser.Q_Parametro_Compra->close();
        browser.Q_Parametro_Compra->paramByName("CODIGO_EMPRESA").setValue(empresa);
        browser.Q_Parametro_Compra->open();
    }
    // Parameters are bound between close and open, as the query reads them on opening. The order's
    // ID is what narrows the list to the single row that the click below acts on.
    db::Query& lista = *browser.MainTable;
    lista.close();
    const QDate hoje = db::serverToday();
    lista.paramByName("EMPRESA").setValue(empresa);
    lista.paramByName("ID_LINHA_PRODUCAO").setValue(linha);
    lista.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    lista.paramByName("DATA_INICIO").setValue(hoje);
    lista.paramByName("DATA_FIM").setValue(hoje);
    for (const char* p : {"ASSESSOR", "PROPRIETARIO", "ID_ESPECIE_GADO", "ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"})
        lista.paramByName(p).setAsFloat(0);
    if (comParametros) lista.paramByName("PROPRIETARIO_NOTA").setAsFloat(0);
    lista.paramByName("SITUACAO1").setAsString("RE");
    for (const char* p : {"SITUACAO2", "SITUACAO3", "SITUACAO4", "SITUACAO5", "SITUACAO6"}) lista.paramByName(p).setAsString({});
    lista.open();
    // Set before the click, since the click is what opens the order.
    browser.form = "F";
    browser.B_Altera->click();
}

namespace {

// The shared connection. Statements sent through it belong to the transaction that ExcluiAcerto
// starts on the same database.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Shorthand for a query that yields a single value.
QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}

// The columns of a settlement row; {N} stands for the note columns of each branch.
const char* kAcertoColunas =
    R"(A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, FO.CODIGO_FORNECEDOR, A.DATA, A.USUARIO,
 A.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_PRODUTOR, PR.DESCRICAO, A.SEQUENCIAL_NOTA_ENTRADA,
 SUBSTR(KORVA_PEC.PKG_ACERTO.CONCATENA_NOTA_ENTRADA_ACERTO(A.ID_ACERTO), 1, 100) NOTA_ENTRADA,
 A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ICMS_ORIGEM_FRETE, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_FUNRURAL,
 A.VALOR_LIQUIDO, A.VALOR_DESPESAS, NVL(A.ENCERRADO, 0) ENCERRADO,
 {NFP} "NFP", A.VALOR_LIQUIDO "Valor Total", A.SITUACAO_ACERTO, NVL(A.CANCELADO, 0) CANCELADO, A.NOTA_FISCAL_PRODUTOR,
 DECODE((SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO), 0, 1, 0) DEVOLUCAO,
 A.DATA_ICMS, A.CIDADE_ICMS, A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS, A.SERIE_ICMS,
 {SITUACAO} SITUACAO, CI.UF,
 NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T, KORVA_PEC.ACERTO_NOTA_FISCAL F
      WHERE F.ID_ACERTO = A.ID_ACERTO AND T.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND T.TIPO_IMPOSTO = 5
        AND T.TIPO_TRIBUTACAO = 1), 0) VALOR_IRRF,
 NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T, KORVA_PEC.ACERTO_NOTA_FISCAL F
      WHERE F.ID_ACERTO = A.ID_ACERTO AND T.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND T.TIPO_IMPOSTO = 11
        AND T.TIPO_TRIBUTACAO = 1), 0) VALOR_CSLL,
 A.ADIANTAMENTO_COMPRA, A.SEQUENCIAL_NOTA_COMPLEMENTO, NVL(A.ACERTO_PESSOA_JURIDICA, 0) ACERTO_PESSOA_JURIDICA,
 {ID_NOTA_FISCAL} ID_NOTA_FISCAL, {SERIE} SERIE_NOTA_ENTRADA, {ESPECIE} ESPECIE_NOTA_ENTRADA,
 {VALOR_TOTAL} VALOR_TOTAL_NOTA_ENTRADA, {CATEGORIA} SEQUENCIAL_CATEGORIA_ENTRADA, {DESC_CATEGORIA} DESCRICAO_CATEGORIA,
 {NC_NUMERO} NOTA_ENTRADA_COMPLEMENTO, {NC_SERIE} SERIE_NOTA_COMPLEMENTO, {NC_ESPECIE} ESPECIE_NOTA_COMPLEMENTO,
 {NC_VALOR} VALOR_TOTAL_NOTA_COMPLEMENTO,
 A.SEQ_NOTA_SAIDA_DEVOLUCAO, A.SEQ_NOTA_ENTRADA_DEVOLUCAO, A.VALOR_BONUS_FIDELIDADE, A.VALOR_BONUS_QUALIDADE,
 A.BONUS_FIDELIDADE, A.BONUS_QUALIDADE, A.ID_NOTA_FISCAL_PRODUTOR, NFP.NUMERO_NOTA_FISCAL_PRODUTOR,
 'Série: ' || NFP.SERIE || ' Emissão: ' || TO_CHAR(NFP.DATA_EMISSAO, 'DD/MM/YYYY') || ' Valor Total: ' || ' Total: ' ||
 NFP.VALOR_TOTAL DESCRICAO_NFP,
 {DATA_ENTRADA} DATA_ENTRADA, A.SUBTOTALIZA, O.CODIGO_INDICE, A.SEQUENCIAL_CATEGORIA_ENTRADA SEQ_CATEGORIA_ENTRADA_ACERTO,
 NVL(A.VALOR_INCENTIVO, 0) VALOR_INCENTIVO, A.ALIQUOTA_FUNDEPEC,
 CASE WHEN NVL(A.VALOR_FUNDESA, 0) > 0 THEN A.VALOR_FUNDESA WHEN NVL(A.VALOR_FUNDEINFRA, 0) > 0 THEN A.VALOR_FUNDEINFRA
      ELSE A.VALOR_FUNDEPEC END VALOR_FUNDEPEC,
 A.DEVOLUCAO_FINANCEIRA, {FORMA_PGTO} FORMA_PGTO_SEFAZ, NVL(A.VALOR_FUNDESA, 0) VALOR_FUNDESA,
 NVL(A.VALOR_FUNDEINFRA, 0) VALOR_FUNDEINFRA, NVL(A.ALIQUOTA_FUNDEINFRA, 0) ALIQUOTA_FUNDEINFRA,
 NVL((SELECT SUM(P.PESO_LIQUIDO * P.VALOR_UNITARIO /
          DECODE(KORVA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA), '@', 15, 1))
      FROM KORVA_PEC.LOTE_ABATE_PRECO P, KORVA_PEC.LOTE_ABATE L
      WHERE P.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
        AND P.TIPO_PESO = DECODE(NVL(O.PESO_MORTO, 0), 1, 'M', 'V') {LOTES}), 0) TOTAL_PRECO_OC,
 NVL(A.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO, NVL(A.ESTORNADO, 0) ESTORNADO)";

// The inner joins require the order, the rural property and its owner; a settlement lacking one of
// them is not listed. Address, city, producer's note and supplier are outer joins, so their
// absence only leaves columns empty.
const char* kAcertoDe =
    R"(FROM KORVA_PEC.ACERTO A
 INNER JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
 INNER JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
 INNER JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE
 LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP
 LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE)
 LEFT JOIN KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP ON NFP.ID_NOTA_FISCAL_PRODUTOR = A.ID_NOTA_FISCAL_PRODUTOR
 LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO)";

// A settlement is listed only while its order has a producer's note and at least one lot released
// for billing. Without a released lot the window shows none, even if rows exist. New rows get
// SITUACAO_ACERTO 'C' in Q_AcertoAfterInsert, which this filter expects.
const char* kAcertoCondicoes =
    R"(A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND A.SITUACAO_ACERTO = 'C'
 AND EXISTS (SELECT 1 FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE NP.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)
 AND EXISTS (SELECT 1 FROM KORVA_PEC.LOTE_ABATE LB WHERE LB.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
             AND LB.DATA_LIBERACAO_FAT IS NOT NULL))";

// Joins two versions of the same select: settlements whose main note is linked as type 'F', and
// those without such a link. EXISTS in one and NOT EXISTS in the other keep them apart, so UNION
// ALL lists no settlement in both.
QString sqlAcerto() {
    auto ramo = [](bool comNota) {
        // The column list is a template whose braces are filled in per branch. UNION ALL matches
        // columns by position, so a new column must go into the template and a new placeholder
        // needs a value in both branches.
        QString c = kAcertoColunas;
        const QString loteOrdem =
            "(SELECT MIN(LB.ID_LOTE_ABATE) FROM KORVA_PEC.LOTE_ABATE LB WHERE LB.ID_ORDEM_COMPRA_GADO = "
            "A.ID_ORDEM_COMPRA_GADO AND LB.DATA_LIBERACAO_FAT IS NOT NULL)";
        if (comNota) {
            // The notes text is asked for by settlement first; only if that gives null is it taken
            // from the order's lowest-numbered released lot.
            c.replace("{NFP}", "SUBSTR(NVL(KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO(A.ID_ACERTO), "
                               "KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(" + loteOrdem + ")), 1, 70)");
            // A closed settlement shows 'C' whatever its note says. validaDocumentos relies on
            // this letter to leave closed settlements alone.
            c.replace("{SITUACAO}", "DECODE(NVL(A.ENCERRADO, 0), 1, 'C', N.SITUACAO)");
            c.replace("{ID_NOTA_FISCAL}", "N.ID_NOTA_FISCAL").replace("{SERIE}", "N.SERIE");
            c.replace("{ESPECIE}", "N.ESPECIE").replace("{VALOR_TOTAL}", "N.VALOR_TOTAL");
            c.replace("{CATEGORIA}", "N.SEQUENCIAL_CATEGORIA_ENTRADA").replace("{DESC_CATEGORIA}", "CNE.DESCRICAO");
            c.replace("{NC_NUMERO}", "NC.NOTA_ENTRADA").replace("{NC_SERIE}", "NC.SERIE");
            c.replace("{NC_ESPECIE}", "NC.ESPECIE").replace("{NC_VALOR}", "NC.VALOR_TOTAL");
            c.replace("{DATA_ENTRADA}", "N.DATA_ENTRADA").replace("{FORMA_PGTO}", "N.FORMA_PGTO_SEFAZ");
        } else {
            // Without a linked note there are no N, CNE or NC tables to read. Neutral constants of
            // the matching kind take their place, and the settlement's own date stands in for the
            // entry date.
            c.replace("{NFP}", "SUBSTR(KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(" + loteOrdem + "), 1, 70)");
            c.replace("{SITUACAO}", "DECODE(NVL(A.ENCERRADO, 0), 1, 'C', ' ')");
            c.replace("{ID_NOTA_FISCAL}", "0").replace("{SERIE}", "''").replace("{ESPECIE}", "''");
            c.replace("{VALOR_TOTAL}", "0").replace("{CATEGORIA}", "0").replace("{DESC_CATEGORIA}", "''");
            c.replace("{NC_NUMERO}", "0").replace("{NC_SERIE}", "''").replace("{NC_ESPECIE}", "''");
            c.replace("{NC_VALOR}", "0").replace("{DATA_ENTRADA}", "A.DATA").replace("{FORMA_PGTO}", "'0'");
        }
        // The negotiated value is the price of the settlement's own lots in both branches.
        c.replace("{LOTES}", "AND EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO "
                             "AND AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE)");
        QString s = "SELECT " + c + "\n" + kAcertoDe + "\n";
        // The aliases N, CNE and NC exist only in this branch, so the placeholders of the other
        // one must not name them. They are outer joins, because a note may have no category and a
        // settlement no complement.
        if (comNota)
            s += " LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
                 " LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = "
                 "N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
                 " LEFT JOIN KORVA_MAT.NOTA_ENTRADA NC ON NC.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_COMPLEMENTO\n";
        s += "WHERE " + QString(kAcertoCondicoes) + "\n AND " + (comNota ? "" : "NOT ") +
             "EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = A.ID_ACERTO "
             "AND F.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND F.TIPO_NOTA = 'F')";
        return s;
    };
    // The outer select derives the totals from the united rows. A price of 10000 with 500 ICMS and
    // a 200 quality bonus gives CUSTO_TOTAL 10700; less 50 Fundesa and 150 Funrural, CUSTO_LIQUIDO
    // and TOTAL_LIQUIDO are 10500. EXISTE_NOTA_ESTORNA counts the reversal notes that are not
    // cancelled, which AtualizaBotaoEstorno uses.
    return "SELECT U.*,\n"
           " NVL(U.TOTAL_PRECO_OC, 0) + NVL(U.ICMS_ORIGEM, 0) + NVL(U.VALOR_BONUS_QUALIDADE, 0) + "
           "NVL(U.VALOR_BONUS_FIDELIDADE, 0) + NVL(U.VALOR_INCENTIVO, 0) CUSTO_TOTAL,\n"
           " NVL(U.TOTAL_PRECO_OC, 0) + NVL(U.ICMS_ORIGEM, 0) + NVL(U.VALOR_BONUS_QUALIDADE, 0) + "
           "NVL(U.VALOR_BONUS_FIDELIDADE, 0) + NVL(U.VALOR_INCENTIVO, 0) - NVL(U.VALOR_FUNDESA, 0) - "
           "NVL(U.VALOR_FUNDEINFRA, 0) - NVL(U.VALOR_FUNRURAL, 0) CUSTO_LIQUIDO,\n"
           " NVL(U.TOTAL_PRECO_OC, 0) + NVL(U.ICMS_ORIGEM, 0) + NVL(U.VALOR_BONUS_QUALIDADE, 0) + "
           "NVL(U.VALOR_BONUS_FIDELIDADE, 0) + NVL(U.VALOR_INCENTIVO, 0) - NVL(U.VALOR_FUNDESA, 0) - "
           "NVL(U.VALOR_FUNDEINFRA, 0) - NVL(U.VALOR_FUNRURAL, 0) TOTAL_LIQUIDO,\n"
           " U.VALOR_LIQUIDO VALOR_LIQUIDO_TELA,\n"
           " (SELECT NF.SITUACAO FROM KORVA_MAT.NOTA_ENTRADA NN, KORVA_NFE.NOTA_FISCAL NF WHERE "
           "NN.SEQUENCIAL_NOTA_ENTRADA = U.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = NN.ID_NOTA_FISCAL) SITUACAO_NFE,\n"
           " (SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS AE WHERE AE.ID_ACERTO = U.ID_ACERTO AND "
           "(EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = AE.SEQUENCIAL_NOTA_SAIDA AND "
           "NVL(S.SITUACAO, ' ') <> 'C') OR EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA NE WHERE "
           "NE.SEQUENCIAL_NOTA_ENTRADA = AE.SEQUENCIAL_NOTA_ENTRADA AND NVL(NE.SITUACAO, ' ') <> 'C'))) "
           "EXISTE_NOTA_ESTORNA\n"
           "FROM (" +
           ramo(true) + "\nUNION ALL\n" + ramo(false) + ") U\n/* Clausula ORDER BY */\nORDER BY U.ID_ACERTO";
}

// Leaves out ENCERRADO, CANCELADO, ESTORNADO and the entry note, so saving an edited row cannot
// reopen or relink a settlement that changed meanwhile. The category is written from
// SEQ_CATEGORIA_ENTRADA_ACERTO, the settlement's own, because the field named
// SEQUENCIAL_CATEGORIA_ENTRADA holds the note's.
const char* kModificaAcerto =
    R"(UPDATE KORVA_PEC.ACERTO SET DATA = :DATA, USUARIO = :USUARIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,
 VALOR_BRUTO = :VALOR_BRUTO, ICMS_ORIGEM = :ICMS_ORIGEM, ICMS_ORIGEM_FRETE = :ICMS_ORIGEM_FRETE,
 ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, VALOR_FUNRURAL = :VALOR_FUNRURAL, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO,
 VALOR_LIQUIDO = :VALOR_LIQUIDO, VALOR_DESPESAS = :VALOR_DESPESAS, DATA_ICMS = :DATA_ICMS, CIDADE_ICMS = :CIDADE_ICMS,
 ESPECIE_ICMS = :ESPECIE_ICMS, DOCUMENTO_ICMS = :DOCUMENTO_ICMS, SERIE_ICMS = :SERIE_ICMS,
 ADIANTAMENTO_COMPRA = :ADIANTAMENTO_COMPRA, VALOR_BONUS_FIDELIDADE = :VALOR_BONUS_FIDELIDADE,
 VALOR_BONUS_QUALIDADE = :VALOR_BONUS_QUALIDADE, BONUS_FIDELIDADE = :BONUS_FIDELIDADE, BONUS_QUALIDADE = :BONUS_QUALIDADE,
 ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR, SEQUENCIAL_CATEGORIA_ENTRADA = :SEQ_CATEGORIA_ENTRADA_ACERTO,
 VALOR_INCENTIVO = NVL(:VALOR_INCENTIVO, 0), ALIQUOTA_FUNDEPEC = :ALIQUOTA_FUNDEPEC, VALOR_FUNDEPEC = :VALOR_FUNDEPEC,
 DEVOLUCAO_FINANCEIRA = :DEVOLUCAO_FINANCEIRA, VALOR_RESSARCIMENTO = NVL(:VALOR_RESSARCIMENTO, 0)
WHERE ID_ACERTO = :OLD_ID_ACERTO)";

// A new settlement starts open, neither cancelled nor reversed: the three flags are constants
// here, whatever the dataset holds. The column and value lists match by position and must be
// changed together.
const char* kInsereAcerto =
    R"(INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, ID_PROPRIEDADE_RURAL,
 SEQUENCIAL_NOTA_ENTRADA, VALOR_BRUTO, ICMS_ORIGEM, ICMS_ORIGEM_FRETE, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL,
 VALOR_ADIANTAMENTO, VALOR_LIQUIDO, VALOR_DESPESAS, SITUACAO_ACERTO, DATA_ICMS, CIDADE_ICMS, ESPECIE_ICMS, DOCUMENTO_ICMS,
 SERIE_ICMS, ADIANTAMENTO_COMPRA, ACERTO_PESSOA_JURIDICA, VALOR_BONUS_FIDELIDADE, VALOR_BONUS_QUALIDADE,
 BONUS_FIDELIDADE, BONUS_QUALIDADE, ID_NOTA_FISCAL_PRODUTOR, SUBTOTALIZA, ENCERRADO, CANCELADO, ESTORNADO)
VALUES (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :DATA, :USUARIO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA,
 :VALOR_BRUTO, :ICMS_ORIGEM, :ICMS_ORIGEM_FRETE, :ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO,
 :VALOR_LIQUIDO, :VALOR_DESPESAS, :SITUACAO_ACERTO, :DATA_ICMS, :CIDADE_ICMS, :ESPECIE_ICMS, :DOCUMENTO_ICMS,
 :SERIE_ICMS, :ADIANTAMENTO_COMPRA, :ACERTO_PESSOA_JURIDICA, :VALOR_BONUS_FIDELIDADE, :VALOR_BONUS_QUALIDADE,
 :BONUS_FIDELIDADE, :BONUS_QUALIDADE, :ID_NOTA_FISCAL_PRODUTOR, :SUBTOTALIZA, 0, 0, 0))";

// The notes of a settlement: one selection per kind of note, in the order the grid shows them.
QString sqlExibeNF() {
    // The electronic document's status wins. Without one, the note's own letter is translated into
    // the same alphabet: F becomes A, R becomes G, and anything else D.
    const QString situacaoEntrada =
        "NVL(NF.SITUACAO, DECODE(N.SITUACAO, 'F', 'A', 'R', 'G', 'D'))";
    // A lambda called on the spot, giving the two description columns. They are filled when the
    // issuer flag is 0; for a note without electronic document that flag falls back on the
    // settlement's legal-person mark, so such a note shows empty texts there. The grid refers to
    // the alias DESC_SITUCAO with this spelling.
    const QString descricao = [](const QString& tipoTexto, const QString& sit) {
        return "DECODE(NVL(NF.EMITENTE_PROPRIO, NVL(A.ACERTO_PESSOA_JURIDICA, 0)), 0, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(" +
               sit + ", " + tipoTexto + "), 1, 255), '') DESC_SITUCAO, "
               "DECODE(NVL(NF.EMITENTE_PROPRIO, NVL(A.ACERTO_PESSOA_JURIDICA, 0)), 0, "
               "SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 255), '') DESCRICAO_FORMA_EMISSAO";
    }("DECODE(NF.ID_NOTA_FISCAL, NULL, 'NE', 'NF')", "NVL(NF.SITUACAO, N.SITUACAO)");
    // Builds the select of one kind of incoming note. `onde` is the join condition that decides
    // which notes belong to the settlement, and `situacao` is an SQL expression or a quoted
    // constant. Columns must keep the order of `saida`, since the selects are united by position.
    auto entrada = [&](const QString& tipoNota, const QString& onde, const QString& situacao) {
        return "SELECT DECODE(NVL(NF.EMITENTE_PROPRIO, 0), 0, 'Próprio', 'Terceiro') EMITENTE, 'E' ENTRADASAIDA, '" +
               tipoNota + "' TIPO_NOTA, MD.CODIGO MODELO_DOCUMENTO, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA NOTA, " +
               descricao +
               ", N.SEQUENCIAL_CATEGORIA_ENTRADA SEQUENCIAL_CATEGORIA_PEDIDO, N.DATA_EMISSAO, "
               "N.DATA_ENTRADA DATAENTRADASAIDA, N.VALOR_TOTAL, NF.USUARIO_CRIACAO || ' ' || "
               "TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO, " +
               situacao + " SITUACAO, N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, "
               "NVL(NF.EMITENTE_PROPRIO, NVL(A.ACERTO_PESSOA_JURIDICA, N.ACERTO_PESSOA_JURIDICA)) TIPO_EMITENTE, "
               "A.ID_ACERTO, NF.SITUACAO SITUACAO_NFE "
               "FROM KORVA_PEC.ACERTO A INNER JOIN KORVA_MAT.NOTA_ENTRADA N ON " +
               onde +
               " LEFT JOIN (SELECT X.*, 0 EMITENTE_PROPRIO FROM KORVA_NFE.NOTA_FISCAL X) NF ON NF.ID_NOTA_FISCAL = "
               "N.ID_NOTA_FISCAL LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = "
               "N.SEQUENCIAL_CATEGORIA_ENTRADA LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD ON "
               "MD.ID_MODELO_DOCUMENTO_EFD = NVL(NF.ID_MODELO_DOCUMENTO_EFD, C.ID_MODELO_DOCUMENTO_EFD) "
               "WHERE A.ID_ACERTO = :id_acerto";
    };
    // The outgoing counterpart, with the same columns in the same order. Species and document
    // model come from the electronic document alone, so they are empty when the note has none.
    auto saida = [&](const QString& tipoNota, const QString& onde, const QString& situacao) {
        return "SELECT DECODE(NVL(NF.EMITENTE_PROPRIO, 0), 0, 'Próprio', 'Terceiro') EMITENTE, 'S' ENTRADASAIDA, '" +
               tipoNota +
               "' TIPO_NOTA, MD.CODIGO MODELO_DOCUMENTO, NF.ESPECIE, S.SERIE, S.NOTA_SAIDA NOTA, "
               "SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(NVL(NF.SITUACAO, S.SITUACAO), DECODE(NF.ID_NOTA_FISCAL, NULL, 'NS', "
               "'NF')), 1, 255) DESC_SITUCAO, SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 255) "
               "DESCRICAO_FORMA_EMISSAO, S.SEQUENCIAL_CATEGORIA SEQUENCIAL_CATEGORIA_PEDIDO, S.DATA_EMISSAO, "
               "S.DATA_SAIDA DATAENTRADASAIDA, S.VALOR_TOTAL, NF.USUARIO_CRIACAO || ' ' || "
               "TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO, " +
               situacao +
               " SITUACAO, S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, NVL(NF.EMITENTE_PROPRIO, 0) TIPO_EMITENTE, A.ID_ACERTO, "
               "NF.SITUACAO SITUACAO_NFE FROM KORVA_PEC.ACERTO A INNER JOIN KORVA_MAT.NOTA_SAIDA S ON " +
               onde +
               " LEFT JOIN (SELECT X.*, 0 EMITENTE_PROPRIO FROM KORVA_NFE.NOTA_FISCAL X) NF ON NF.ID_NOTA_FISCAL = "
               "S.ID_NOTA_FISCAL LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = "
               "NF.ID_MODELO_DOCUMENTO_EFD WHERE A.ID_ACERTO = :id_acerto";
    };
    const QString vinculadas =
        "N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT F.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE "
        "F.ID_ACERTO = A.ID_ACERTO)";
    // Cancelled and reversed notes get the fixed letters X and E, whatever their present status.
    // The settlement's main note has its own select only for settlements with no linked notes;
    // otherwise it would show twice, as UNION ALL removes no duplicates.
    QStringList partes;
    partes << saida("D", "S.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO",
                    "NVL(NF.SITUACAO, DECODE(S.SITUACAO, 'I', 'A', 'R', 'G', 'D'))")
           << saida("D",
                    "S.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.ACERTO_NOTA_CANCELADA C "
                    "WHERE C.ID_ACERTO = A.ID_ACERTO)",
                    "'X'")
           << saida("E",
                    "S.SEQUENCIAL_NOTA_SAIDA IN (SELECT E.SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS E "
                    "WHERE E.ID_ACERTO = A.ID_ACERTO)",
                    "'E'")
           << entrada("D", "N.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO", SqlSituacaoDevolucaoEntrada("N"))
           << entrada("F",
                      "N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM "
                      "KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = A.ID_ACERTO)",
                      situacaoEntrada)
           << entrada("F", vinculadas, situacaoEntrada)
           << entrada("F",
                      "N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_CANCELADA C "
                      "WHERE C.ID_ACERTO = A.ID_ACERTO)",
                      "'X'")
           << entrada("C",
                      "EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_NOTA_FISCAL F, KORVA_MAT.NOTA_ENTRADA NV WHERE "
                      "F.ID_ACERTO = A.ID_ACERTO AND NV.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND "
                      "NV.NOTA_COMPLEMENTO IS NOT NULL AND N.CODIGO_EMPRESA = NV.CODIGO_EMPRESA AND "
                      "N.NOTA_COMPLEMENTO = NV.NOTA_ENTRADA AND N.SERIE_COMPLEMENTO = NV.SERIE)",
                      situacaoEntrada)
           << entrada("F",
                      "N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT E.SEQUENCIAL_NOTA_ENTRADA FROM "
                      "KORVA_PEC.ACERTO_NOTAS_ESTORNADAS E WHERE E.ID_ACERTO = A.ID_ACERTO)",
                      "'E'");
    return partes.join("\nUNION ALL\n");
}

// Registering the query with the window is what ties its life to it: the destructor closes and
// deletes all that dataSets() returns. A query created without this call would have to be released
// by hand.
db::Query* novaQuery(ui::Form* dono, const char* nome, const QString& sql) {
    auto* q = new db::Query(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    dono->registerDataSet(q);
    return q;
}

}  // namespace

// Builds the read-only header of the order and hands back just the parts the caller needs: the
// frame, the three look-up buttons and the property code. The rest is reached through its data
// binding.
CabecalhoOrdemFaturamento MontaCabecalhoOrdemFaturamento(ui::Form* janela) {
    CabecalhoOrdemFaturamento c;
    auto* cabecalho = new ui::GroupBox(janela, "GroupBoxCabecalho");
    auto* colCab = new QVBoxLayout(cabecalho);
    auto* l1 = ui::addRow(colCab);
    auto* l2 = ui::addRow(colCab);
    // Without the main window the fields are still created but stay unbound and empty.
    db::DataSource* ordem = F_FaturamentoEntrada ? F_FaturamentoEntrada->DS_MainTable : nullptr;
    // Each field goes through here, so none escapes being read-only. An empty title adds the edit
    // without a label, as used for a name beside its code.
    auto campo = [&](QHBoxLayout* linha, const QString& titulo, const char* nome, const QString& coluna, int estica = 0) {
        auto* e = new ui::DBEdit(janela, nome);
        if (titulo.isEmpty())
            linha->addWidget(e, estica);
        else
            ui::labelled(linha, titulo, e, estica);
        if (ordem) e->bind(ordem, coluna);
        e->setReadOnly(true);
        return e;
    };
    auto* l3 = ui::addRow(colCab);
    // A code, its look-up button (the header is read-only: always disabled) and the name beside it.
    auto consulta = [&](QHBoxLayout* linha, const char* nome, const QString& dica) {
        auto* b = new ui::SpeedButton(janela, nome, "...", dica);
        b->setEnabled(false);
        linha->addWidget(b);
        return b;
    };
    // Returns the edit it was given, so that the call can wrap `campo` while the result is still
    // assigned.
    auto estreito = [](ui::DBEdit* e, int largura) {
        e->setFixedWidth(largura);
        return e;
    };
    estreito(campo(l1, "Número", "DBEdit1", "Número Ordem Compra"), 70);
    estreito(campo(l1, "Assessor Pecuário", "DBEdit9", "Código Assessor"), 60);
    c.assessor = consulta(l1, "SpeedButton10", "Consulta Assessor Pecuário");
    campo(l1, QString(), "DBEdit7", "Assessor Pecuário", 1);
    estreito(campo(l1, "Pecuarista", "DBEdit10", "Código Pecuarista"), 60);
    c.pecuarista = consulta(l1, "SpeedButton11", "Consulta Pecuarista");
    campo(l1, QString(), "DBEdit2", "Pecuarista", 1);
    c.codigoPropriedade = estreito(campo(l2, "Propriedade Rural", "DBEdit3", "ID_PROPRIEDADE_RURAL"), 60);
    c.propriedade = consulta(l2, "SpeedButton12", "Consulta Propriedade Rural");
    campo(l2, QString(), "DBEdit11", "Propriedade Rural", 1);
    campo(l2, "Cidade", "DBEdit4", "Cidade");
    estreito(campo(l2, "UF", "DBEdit5", "UF"), 36);
    estreito(campo(l2, "KM Asfalto", "DBEdit12", "Distância Asfalto"), 60);
    estreito(campo(l2, "KM Terra", "DBEdit13", "Distância Terra"), 60);
    estreito(campo(l2, "KM Total", "DBEdit14", "Distância Total"), 60);
    // Places a titled box in the third row and returns its inner layout, to which the date and
    // user fields are then added.
    auto caixa = [&](const QString& titulo, const char* nome) {
        auto* g = new ui::GroupBox(cabecalho, nome, titulo);
        auto* linha = new QHBoxLayout(g);
        l3->addWidget(g);
        return linha;
    };
    QHBoxLayout* abertura = caixa("Abertura", "GroupBoxAbertura");
    estreito(campo(abertura, "Data", "DBEdit15", "Data"), 90);
    campo(abertura, "Comprador", "DBEdit16", "Comprador");
    QHBoxLayout* fechamento = caixa("Fechamento", "GroupBoxFechamento");
    estreito(campo(fechamento, QString(), "DBEdit17", "DATA_FECHAMENTO"), 90);
    campo(fechamento, QString(), "DBEdit18", "USUARIO_FECHAMENTO");
    campo(l3, "Situação", "DBEdit6", "Descrição Situação");
    QHBoxLayout* aprovacao = caixa("Aprovação", "GroupBoxAprovacao");
    estreito(campo(aprovacao, QString(), "DBEdit19", "DATA_APROVACAO"), 90);
    campo(aprovacao, QString(), "DBEdit20", "USUARIO_APROVACAO");
    // Wide enough for the longest of the producer's contribution kinds the order query spells out.
    ui::DBEdit* previdencia = campo(l3, "Previdência", "DBEdit8", "previdencia", 1);
    previdencia->setMinimumWidth(previdencia->fontMetrics().horizontalAdvance("Contribuinte Individual") + 16);
    c.caixa = cabecalho;
    return c;
}

// The order of the steps matters: queries come first because controls bind to their data sources,
// then the controls, and then the handlers that refer to both. finishCreate is called last, once
// everything is in place.
TF_FaturamentoDetalhe::TF_FaturamentoDetalhe(QWidget* owner) : TF_DetailGrid5(owner, "F_FaturamentoDetalhe") {
    setCaption("Detalhes do Faturamento de Entrada");
    resize(1100, 720);
    // Nothing is created or saved from these two inherited buttons here. B_Novo is hidden, and
    // B_Grava is relabelled because its click opens the order's detail.
    B_Novo->setVisible(false);
    B_Grava->setText("&Detalhes");
    B_Grava->setToolTip("Detalhes da Ordem de Compra");
    auto* barra = static_cast<QHBoxLayout*>(ToolBar1->layout());
    // Taken before the new buttons exist, so it is the position of the bar's last original item.
    // Inserting all three at this same index puts each in front of the one before, and the bar
    // reads Bônus, eDoc, Encerrar.
    const int fim = barra->count() - 1;
    B_Encerrar = CriaBotaoBarra(ToolBar1, barra, "B_Encerrar", "&Encerrar", "Encerra Acerto");
    SpeedButton15 = CriaBotaoBarra(ToolBar1, barra, "SpeedButton15", "e&Doc", "Abrir gerenciador eDoc");
    B_Bonus = CriaBotaoBarra(ToolBar1, barra, "B_Bonus", "&Bônus", "Bônus Fidelidade");
    for (QWidget* w : {static_cast<QWidget*>(B_Encerrar), static_cast<QWidget*>(SpeedButton15),
                       static_cast<QWidget*>(B_Bonus)}) {
        barra->removeWidget(w);
        barra->insertWidget(fim, w);
    }

    // Queries.
    Q_Parametros = novaQuery(
        this, "Q_Parametros",
        "SELECT P.*, KORVA_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(:id_ordem_compra_gado) IMPRIME_DESPESAS_ACESSORIAS_OC,"
        " KORVA_PEC.PKG_ACERTO.TFSA_UTILIZA(:id_ordem_compra_gado) TFSA_UTILIZA_OC,"
        " NVL(P.ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA, NVL(P.ATIVA_VALIDACAO_PAGAMENTO_OC, 0) ATIVA_VALIDACAO_PAGAMENTO,"
        " DECODE(P.DESCONTAR_FUNDEINFRA, 1, P.ALIQUOTA_FUNDEINFRA, P.ALIQUOTA_FUNDEPEC) ALIQUOTA_FUNDEPEC_ACERTO,"
        " DECODE(P.DESCONTAR_FUNDEINFRA, 1, P.DESCRICAO_CAMPO_FUNDEINFRA, DECODE(P.DESCONTAR_FUNDEPEC, 0, 'Fundesa',"
        " P.DESCRICAO_CAMPO_FUNDEPEC)) DESCRICAO_CAMPO_FUNDEPEC_ACERTO"
        " FROM KORVA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :codigo_empresa");
    // The due date is the base date plus the payment form's days: 10 March with 30 days gives
    // 09/04. abreFormaPagamentoOC chooses the base; if it is null the due date is null too.
    Q_FormaPagamentoOC = novaQuery(
        this, "Q_FormaPagamentoOC",
        "SELECT FO.ID_FORMA_PAGAMEN_ORDEM_COMPRA, FO.ID_ORDEM_COMPRA_GADO, FO.CODIGO_FORMA_PAGAMENTO, FO.PORCENTAGEM,"
        " FO.DATA, FO.SEQUENCIAL_ESPECIE_TITULO, F.DIAS, FO.FORMA_PAGAMENTO,"
        " TO_CHAR(:DATA_FATURAMENTO + NVL(F.DIAS, 0), 'DD/MM/YYYY') \"Data_Vencimento\""
        " FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FO, KORVA_MAT.FORMA_PAGAMENTO F"
        " WHERE F.CODIGO_FORMA_PAGAMENTO = FO.CODIGO_FORMA_PAGAMENTO AND FO.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
        " ORDER BY FO.ID_FORMA_PAGAMEN_ORDEM_COMPRA");
    Q_Acerto = novaQuery(this, "Q_Acerto", sqlAcerto());
    Upd_Acerto = new db::UpdateSql(db::defaultDatabase());
    Upd_Acerto->objectName = "Upd_Acerto";
    Upd_Acerto->modifySQL.setText(kModificaAcerto);
    Upd_Acerto->insertSQL.setText(kInsereAcerto);
    // Changes stay in memory until they are applied, and then go out through the statements of
    // Upd_Acerto. The select is a union with computed columns, so it needs such explicit
    // statements to be written back.
    Q_Acerto->cachedUpdates = true;
    Q_Acerto->updateObject = Upd_Acerto;
    DS_Acerto = new db::DataSource(Q_Acerto);
    Q_ExibeNF = novaQuery(this, "Q_ExibeNF", sqlExibeNF());
    // Runs on each opening of the notes query, whichever method reopened it, so the formatting
    // need not be repeated there.
    Q_ExibeNF->afterOpen = FormataNotasAcerto;
    DsExibeNF = new db::DataSource(Q_ExibeNF);
    Q_NotaEntrada = novaQuery(this, "Q_NotaEntrada",
                              "SELECT SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES, OBSERVACOES_ADICIONAIS FROM "
                              "KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    Q_NotaEntradaParametro = novaQuery(this, "Q_NotaEntradaParametro",
                                       "SELECT MASCARA_NUMERO_DOCUMENTO FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS WHERE "
                                       "CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // A single row made from DUAL that serves as the edit buffer of the two payment controls. The
    // casts fix the field sizes at 2 and 60 characters. With cached updates the values typed stay
    // in memory, since there is no table behind them.
    Q_CodSEFAZ = novaQuery(this, "Q_CodSEFAZ",
                           "SELECT CAST(:COD_SEFAZ AS VARCHAR2(2)) COD_SEFAZ, CAST(:DESC_MEIO_PAGAMENTO_SEFAZ AS "
                           "VARCHAR2(60)) DESC_MEIO_PAGAMENTO_SEFAZ FROM DUAL");
    Q_CodSEFAZ->cachedUpdates = true;
    DS_CodSEFAZ = new db::DataSource(Q_CodSEFAZ);
    Q_PgtoSEFAZ = novaQuery(this, "Q_PgtoSEFAZ",
                            "SELECT CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO PGTO_SEFAZ FROM "
                            "KORVA_FIN.V_MEIO_PAGAMENTO_NFE ORDER BY CODIGO");
    DS_PgtoSEFAZ = new db::DataSource(Q_PgtoSEFAZ);
    // Finds the relationship of an entity with one type of entity, the type being given by its
    // code instead of its ID.
    Q_Entidade = novaQuery(this, "Q_Entidade",
                           "SELECT R.* FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE "
                           "T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND R.ID_ENTIDADE = :id_entidade AND "
                           "T.CODIGO_TIPO_ENTIDADE = :codigo_tipo_entidade");
    Q_Parametro = novaQuery(this, "Q_Parametro",
                            "SELECT PROGRAMA_BONUS FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = "
                            ":CODIGO_EMPRESA");
    // The employee row of a user, matched by equality.
    Q_Funcionario = novaQuery(this, "Q_Funcionario",
                              "SELECT NVL(LIBERAR_ACERTO, 0) LIBERAR_ACERTO, NVL(ALTERAR_PROGRAMA_BONUS, 0) "
                              "ALTERAR_PROGRAMA_BONUS FROM KORVA_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = "
                              "UPPER(TRIM(:USUARIO))");
    // A lot with no INTEGRAL value counts as 1.
    Q_SituacaoLote = novaQuery(this, "Q_SituacaoLote",
                               "SELECT ID_LOTE_ABATE, NVL(INTEGRAL, 1) INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = "
                               ":id_lote_abate");
    Q_VenParametros = novaQuery(this, "Q_VenParametros",
                                "SELECT SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, CONTROLA_NUMERACAO_NOTA FROM "
                                "KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The column ID_ADIANTAMENTO_COMPRA_GADO has two uses. For rows of type FINANCEIRO, or flagged
    // as a payable title, it already holds the title's number and is passed on as such; for the
    // others the number is looked up in the advance. TITULO_PAGAR_LINHA is 1 when either way leads
    // to a title.
    Q_TempAdiantamentoNotaEntrada = novaQuery(
        this, "Q_TempAdiantamentoNotaEntrada",
        "SELECT T.CODIGO_EMPENHO, EM.DESCRICAO DESCRICAO_EMPENHO, T.VALOR, T.TIPO, T.ID_ADIANTAMENTO_COMPRA_GADO,"
        " CASE WHEN T.TIPO = 'FINANCEIRO' THEN 1 WHEN NVL(T.TITULO_PAGAR, 0) = 1 THEN 1"
        " WHEN EXISTS (SELECT 1 FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO AD WHERE AD.ID_ADIANTAMENTO_COMPRA_GADO ="
        " T.ID_ADIANTAMENTO_COMPRA_GADO AND AD.SEQUENCIAL_TITULO_PAGAR IS NOT NULL) THEN 1 ELSE 0 END TITULO_PAGAR_LINHA,"
        " NVL(T.TITULO_PAGAR, 0) TITULO_PAGAR, NVL(T.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO,"
        " CASE WHEN T.TIPO <> 'FINANCEIRO' AND NVL(T.TITULO_PAGAR, 0) = 0 THEN (SELECT AD.SEQUENCIAL_TITULO_PAGAR FROM"
        " KORVA_PEC.ADIANTAMENTO_COMPRA_GADO AD WHERE AD.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO)"
        " ELSE T.ID_ADIANTAMENTO_COMPRA_GADO END SEQUENCIAL_TITULO_PAGAR"
        " FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T LEFT JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO ="
        " T.CODIGO_EMPENHO WHERE T.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");
    // Returns just the producer's notes whose header disagrees with the sum of their items, so an
    // empty result means agreement. A header base of 1000.00 against items of 600.00 and 399.99 is
    // listed. Nulls count as 0, and a note without items is not reported because of the inner
    // join.
    Q_ValidaICMSNFP = novaQuery(
        this, "Q_ValidaICMSNFP",
        "SELECT N.ID_NOTA_FISCAL_PRODUTOR, N.BASE_CALCULO_ICMS, N.VALOR_ICMS, SUM(I.BASE_CALCULO_ICMS)"
        " BASE_CALCULO_ICMS_ITENS, SUM(I.VALOR_ICMS) VALOR_ICMS_ITENS FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N,"
        " KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR"
        " AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO GROUP BY N.ID_NOTA_FISCAL_PRODUTOR, N.BASE_CALCULO_ICMS,"
        " N.VALOR_ICMS HAVING NVL(N.BASE_CALCULO_ICMS, 0) <> NVL(SUM(I.BASE_CALCULO_ICMS), 0)"
        " OR NVL(N.VALOR_ICMS, 0) <> NVL(SUM(I.VALOR_ICMS), 0)");
    Q_Devolucoes = novaQuery(this, "Q_Devolucoes",
                             "SELECT * FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :ID_ACERTO ORDER BY "
                             "ID_ACERTO_DEVOLUCAO");
    // With the texts given here, this query and the next two open to no rows.
    Q_CalculaItensNota = novaQuery(this, "Q_CalculaItensNota", "SELECT 1 FROM DUAL WHERE 1 = 0");
    Q_CalculaItensNotaValorUnitario =
        novaQuery(this, "Q_CalculaItensNotaValorUnitario", "SELECT 1 FROM DUAL WHERE 1 = 0");
    Q_EspecieNFP = novaQuery(this, "Q_EspecieNFP", "SELECT 1 FROM DUAL WHERE 1 = 0");
    // Adds up the settlement's payments per note: A for its entry note, C for its complement.
    // Titles of other notes are left out, and the lowest title number represents each group.
    Q_AcertoTitulos = novaQuery(
        this, "Q_AcertoTitulos",
        "SELECT K.TIPO, K.SEQUENCIAL_NOTA_ENTRADA, MIN(K.SEQUENCIAL_TITULO_PAGAR) SEQUENCIAL_TITULO_PAGAR,"
        " SUM(K.VALOR) VALOR FROM (SELECT DECODE(T.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_ENTRADA, 'A', 'C') TIPO,"
        " T.SEQUENCIAL_NOTA_ENTRADA, AF.SEQUENCIAL_TITULO_PAGAR, AF.VALOR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF,"
        " KORVA_FIN.TITULO_PAGAR T, KORVA_PEC.ACERTO A WHERE A.ID_ACERTO = :ID_ACERTO AND AF.ID_ACERTO = A.ID_ACERTO"
        " AND T.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR AND (T.SEQUENCIAL_NOTA_ENTRADA ="
        " A.SEQUENCIAL_NOTA_ENTRADA OR T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_COMPLEMENTO)) K"
        " GROUP BY K.TIPO, K.SEQUENCIAL_NOTA_ENTRADA ORDER BY K.TIPO");
    // Reaches the shared connection, on which the closing starts its transaction.
    Q_Transacao = novaQuery(this, "Q_Transacao", "SELECT 1 FROM DUAL");

    // Header bound to the billing main window's current order.
    const CabecalhoOrdemFaturamento cabecalho = MontaCabecalhoOrdemFaturamento(this);
    // The header's builder returns these controls; the window keeps them in its own members for
    // later use.
    SpeedButton10 = cabecalho.assessor;
    SpeedButton11 = cabecalho.pecuarista;
    SpeedButton12 = cabecalho.propriedade;
    DBEdit3 = cabecalho.codigoPropriedade;
    Corpo->addWidget(cabecalho.caixa);

    // Billing panel.
    auto* painel = ui::addRow(Corpo);
    edtCategoriaEntrada =
        ui::labelled(painel, "Categoria Entrada", new ui::NumericEdit(this, "edtCategoriaEntrada", "TNumEdit"));
    edtCategoriaEntrada->decimalPlaces = 0;
    edtCategoriaEntrada->setDisplayFormat("0");
    spbCategoriaEntrada = new ui::SpeedButton(this, "spbCategoriaEntrada", "...", "Consulta Categoria Entrada");
    painel->addWidget(spbCategoriaEntrada);
    lblDescricaoCategoria = new ui::Label(this, "lblDescricaoCategoria");
    painel->addWidget(lblDescricaoCategoria, 1);
    DBLKPgtoSEFAZ = ui::labelled(painel, "Meio Pagamento SEFAZ", new ui::DBLookupComboBox(this, "DBLKPgtoSEFAZ"), 1);
    // The list shows code and description together, but what goes into COD_SEFAZ is the code
    // alone.
    DBLKPgtoSEFAZ->bind(DS_CodSEFAZ, "COD_SEFAZ");
    DBLKPgtoSEFAZ->setListSource(DS_PgtoSEFAZ, "CODIGO", "PGTO_SEFAZ");
    dbeDescricaoMeioPagamento =
        ui::labelled(painel, "Descrição Meio Pagamento", new ui::DBEdit(this, "dbeDescricaoMeioPagamento"), 1);
    dbeDescricaoMeioPagamento->bind(DS_CodSEFAZ, "DESC_MEIO_PAGAMENTO_SEFAZ");
    auto* painel2 = ui::addRow(Corpo);
    cxDateEdit1 = ui::labelled(painel2, "Data Emissão", new ui::DateEdit(this, "cxDateEdit1", "TcxDateEdit"));
    cxDateEdit2 = ui::labelled(painel2, "Data Entrada", new ui::DateEdit(this, "cxDateEdit2", "TcxDateEdit"));
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "NF de Terceiros (NFe, NF Modelo 1, NFPe)");
    painel2->addWidget(CheckBox1);
    painel2->addStretch();

    // Settlements.
    auto* grupo = new ui::GroupBox(this, "GroupBoxFaturamentos");
    grupo->setTitle("Faturamentos");
    auto* linhaGrupo = new QHBoxLayout(grupo);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Acerto);
    DBGrid1->addColumn("DATA", "Data", 80);
    DBGrid1->addColumn("PROPRIETARIO", "Pecuarista", 260);
    DBGrid1->addColumn("INSCRICAO_PRODUTOR", "Inscrição Produtor", 120);
    DBGrid1->addColumn("Valor Total", "Valor Total", 110);
    DBGrid1->setReadOnly(true);
    linhaGrupo->addWidget(DBGrid1, 1);
    auto* lado = new QVBoxLayout();
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "Novo", "Novo Acerto");
    SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", "Altera", "Altera Acerto");
    SpeedButton6 = new ui::SpeedButton(this, "SpeedButton6", "Exclui", "Exclui Acerto");
    SpeedButton8 = new ui::SpeedButton(this, "SpeedButton8", "Documentos", "Documentos Financeiros");
    btnEnviaEmailPecuarista =
        new ui::SpeedButton(this, "btnEnviaEmailPecuarista", "E-mail", "Enviar Acerto Pecuarista por e-mail");
    Btn_GeraEstorno = new ui::SpeedButton(this, "Btn_GeraEstorno", "Estorno", "Gerar NF-e de Estorno");
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "Libera", "Libera Acerto");
    SpeedButton3->setVisible(false);
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton8, btnEnviaEmailPecuarista,
                               Btn_GeraEstorno, SpeedButton3})
        lado->addWidget(b);
    lado->addStretch();
    linhaGrupo->addLayout(lado);
    Corpo->addWidget(grupo, 1);
    auto* legenda = ui::addRow(Corpo);
    legenda->addWidget(new ui::Label(this, "lblLegenda", "Legenda"));
    lblEncerrados = new ui::Label(this, "lblEncerrados", "Encerrados");
    // These style sheets are also data: corLinhaAcerto reads the colour after the # to paint the
    // settlement rows. A colour must keep the form # and six digits, and changing it here changes
    // both legend and grid.
    lblEncerrados->setStyleSheet("color: #008000;");
    lblNaoEncerrados = new ui::Label(this, "lblNaoEncerrados", "Não Encerados");
    lblNaoEncerrados->setStyleSheet("color: #000000;");
    lblCancelados = new ui::Label(this, "lblCancelados", "Cancelados");
    lblCancelados->setStyleSheet("color: #913d04;");
    lblEstornados = new ui::Label(this, "lblEstornados", "Estornados");
    lblEstornados->setStyleSheet("color: #9900ff;");
    for (ui::Label* l : {lblEncerrados, lblNaoEncerrados, lblCancelados, lblEstornados}) legenda->addWidget(l);
    legenda->addStretch();

    // Notes of the current settlement.
    auto* notas = new ui::GroupBox(this, "GroupBoxNotas");
    notas->setTitle("Notas Fiscais");
    auto* colNotas = new QVBoxLayout(notas);
    DBGridDevolucoes = new ui::DBGrid(this, "DBGridDevolucoes");
    DBGridDevolucoes->setDataSource(DsExibeNF);
    // The field names must match the aliases of the notes query, including DESC_SITUCAO.
    for (auto [f, t] : {std::pair{"EMITENTE", "Emitente"}, {"ENTRADASAIDA", "Tipo"}, {"MODELO_DOCUMENTO", "Mod."},
                        {"ESPECIE", "Esp."}, {"SERIE", "Série"}, {"NOTA", "Documento"}, {"DESC_SITUCAO", "Situação"},
                        {"DESCRICAO_FORMA_EMISSAO", "Modo"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"},
                        {"DATA_EMISSAO", "Emissão"}, {"DATAENTRADASAIDA", "Movimento"}, {"VALOR_TOTAL", "Valor Total"},
                        {"CRIACAO", "Criação"}})
        DBGridDevolucoes->addColumn(f, t, 80);
    // Wide enough for a number in a company's document-number mask (000-000-0000000).
    DBGridDevolucoes->setColumnWidth(DBGridDevolucoes->columnOfField("NOTA"), 120);
    DBGridDevolucoes->setReadOnly(true);
    // Reads the row's status from the grid's own text, so the dataset does not have to move while
    // painting. The selected row is white only while the grid has the focus; otherwise it keeps
    // its status colour.
    DBGridDevolucoes->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected,
                                                bool&) {
        if (selected && g.hasFocus())
            p->setPen(Qt::white);
        else if (linha >= 0)
            p->setPen(NotasAcerto::CorSituacao(g.rowText(linha, "SITUACAO"), legendaNotas));
    };
    auto* menuNotas = new ui::PopupMenu(this, "PopupMenuNotas");
    // Numbers the menu items in creation order, and each handler keeps its own copy: 0 prints, 1
    // cancels, 2 shows the details. OperacaoNotaDevolucao receives this number, so moving an item
    // in the list changes its meaning.
    int operacao = 0;
    for (auto [nome, texto] : {std::pair{"ImprimeNotaDevolucao1", "&Imprimir Nota"}, {"CancelaNotaDevolucao1", "&Cancelar Nota"},
                               {"DetalhesNotaDevolucao1", "&Detalhes da Nota"}})
        menuNotas->addItem(nome, texto)->onClick = [this, op = operacao++](QObject*) {
            // Does nothing when no hook is assigned or the grid has no note under the cursor.
            if (OperacaoNotaDevolucao && Q_ExibeNF->active() && !Q_ExibeNF->isEmpty()) OperacaoNotaDevolucao(*this, op);
        };
    ui::setPopupMenu(DBGridDevolucoes, menuNotas);
    colNotas->addWidget(DBGridDevolucoes, 1);
    auto* rodapeNotas = ui::addRow(colNotas);
    lblNaoEmitidas = new ui::Label(this, "lblNaoEmitidas", "* Não Emitidas");
    lblEmitidas = new ui::Label(this, "lblEmitidas", "* Emitidas");
    lblCanceladas = new ui::Label(this, "lblCanceladas", "* Canceladas");
    lblDenegadas = new ui::Label(this, "lblDenegadas", "* Denegadas");
    lblEstornadas = new ui::Label(this, "lblEstornadas", "* Estornadas");
    for (ui::Label* l : {lblNaoEmitidas, lblEmitidas, lblCanceladas, lblDenegadas, lblEstornadas})
        rodapeNotas->addWidget(l);
    rodapeNotas->addStretch();
    Corpo->addWidget(notas, 1);

    // Menus: the window's shortcuts and the settlements grid's items (hidden ones still answer).
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    // Hidden from the menu; FormShow gives it the key combination defined by the main window.
    Atalhos1 = PopupMenu1->addItem("Atalhos1", "Atalhos");
    Atalhos1->setVisible(false);
    PopupMenuAcerto = new ui::PopupMenu(this, "PopupMenuAcerto");
    AdicionaAcerto1 = PopupMenuAcerto->addItem("Adiciona1", "&Adiciona", QKeyCombination(Qt::Key_Insert));
    AdicionaAcerto1->setEnabled(false);
    ModificaAcerto1 = PopupMenuAcerto->addItem("Modifica1", "&Modifica", QKeyCombination(Qt::Key_Return));
    ExcluiAcerto1 = PopupMenuAcerto->addItem("Exclui1", "&Exclui", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
    Imprime1 = PopupMenuAcerto->addItem("Imprime1", "&Imprime", QKeyCombination(Qt::ControlModifier, Qt::Key_I));
    Imprime1->setVisible(false);
    Parametros1 = PopupMenuAcerto->addItem("Parametros1", "&Parâmetros", QKeyCombination(Qt::ControlModifier, Qt::Key_P));
    Parametros1->setVisible(false);
    // Registered as the grid's menu, so that its key combinations (also those of the hidden items) answer.
    ui::setPopupMenu(DBGrid1, PopupMenuAcerto);

    // Handlers.
    Q_Acerto->afterOpen = [this](db::Query&) { Q_AcertoAfterOpen(); };
    Q_Acerto->afterScroll = [this](db::Query&) { Q_AcertoAfterScroll(); };
    // The insert handler numbers the row and fills its defaults.
    Q_Acerto->afterInsert = [this](db::Query& q) { Q_AcertoAfterInsert(q); };
    // Starts the incentive at 0, a field that the insert handler does not touch.
    Q_Acerto->onNewRecord = [](db::Query& q) { q.fieldByName("VALOR_INCENTIVO").setAsFloat(0); };
    Q_Acerto->beforePost = [this](db::Query& q) { Q_AcertoBeforePost(q); };
    Q_Acerto->afterPost = [this](db::Query& q) { Q_AcertoAfterPost(q); };
    Q_Acerto->beforeDelete = [this](db::Query& q) { Q_AcertoBeforeDelete(q); };
    Q_Acerto->afterDelete = [this](db::Query&) { Q_AcertoAfterDelete(); };
    // Only the row whose write failed loses its change; the apply still fails with the database's error.
    Q_Acerto->onUpdateError = [](db::Query& q, const std::exception&, db::UpdateKind) {
        q.cancelRowUpdates(q.failedUpdate());
        // The row is put back into edit so that the user can go on from it. After a failed insert
        // there may be no row left, hence the test.
        if (!q.isEmpty()) q.edit();
        return db::UpdateAction::Fail;
    };
    DBGrid1->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        // Leaving here keeps the text readable on the selection colour and saves moving the
        // dataset.
        if (selected && g.hasFocus()) {
            p->setPen(Qt::white);
            return;
        }
        // A row being edited is never moved off (moving would post it), so it is drawn in the grid's colour.
        if (linha < 0 || !Q_Acerto->active() || Q_Acerto->state() != db::DataSetState::Browse) return;
        // corLinhaAcerto judges the current record, so the dataset visits the painted row and
        // comes back by bookmark. Controls are disabled meanwhile, so that the move is not shown;
        // each disable needs its enable.
        const db::Bookmark marca = Q_Acerto->bookmark();
        Q_Acerto->disableControls();
        // Grid rows count from 0 and records from 1: the first painted line, 0, is record 1.
        Q_Acerto->setRecNo(linha + 1);
        const QColor cor = corLinhaAcerto();
        Q_Acerto->gotoBookmark(marca);
        Q_Acerto->enableControls();
        if (cor.isValid()) p->setPen(cor);
    };
    DBGrid1->onTitleClick = [](ui::DBGrid& g, int coluna) { OrdenaPelaColuna(g, coluna, true); };
    DBGrid1->onDblClick = [this](QObject*) { SpeedButton5->click(); };
    cxDateEdit1->onExit = [this](QObject*) { cxDateEdit1Exit(); };
    // Buttons and menu items share one handler and pass themselves as sender, which is how it can
    // tell adding, changing and deleting apart.
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton5, SpeedButton6})
        b->onClick = [this](QObject* s) { SpeedButton4Click(s); };
    for (ui::MenuItem* m : {AdicionaAcerto1, ModificaAcerto1, ExcluiAcerto1})
        m->onClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton8->onClick = [this](QObject*) { SpeedButton8Click(); };
    Imprime1->onClick = [this](QObject*) { SpeedButton8Click(); };
    Parametros1->onClick = [this](QObject*) { SpeedButton1Click(); };
    Atalhos1->onClick = [this](QObject*) { Atalhos1Click(); };
    Btn_GeraEstorno->onClick = [this](QObject*) { Btn_GeraEstornoClick(); };
    B_Encerrar->onClick = [this](QObject*) { B_EncerrarClick(); };
    SpeedButton15->onClick = [this](QObject*) { SpeedButton15Click(); };
    B_Bonus->onClick = [this](QObject*) { B_BonusClick(); };
    btnEnviaEmailPecuarista->onClick = [this](QObject*) {
        if (EnviaEmailPecuarista) EnviaEmailPecuarista(*this);
    };
    edtCategoriaEntrada->onExit = [this](QObject*) { edtCategoriaEntradaExit(); };
    // F3 acts like the look-up button beside the field. The key is zeroed before the click, so
    // whatever reads it afterwards no longer finds F3.
    edtCategoriaEntrada->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            spbCategoriaEntrada->click();
        }
    };
    spbCategoriaEntrada->onClick = [this](QObject*) { spbCategoriaEntradaClick(); };
    // Entering, leaving and closing the list all run the same refresh, so a value chosen by
    // keyboard or by mouse is handled alike.
    DBLKPgtoSEFAZ->onExit = [this](QObject*) { DBLKPgtoSEFAZExit(); };
    DBLKPgtoSEFAZ->onEnter = [this](QObject*) { DBLKPgtoSEFAZExit(); };
    DBLKPgtoSEFAZ->onCloseUp = [this](QObject*) { DBLKPgtoSEFAZExit(); };
    onCloseQuery = [this](ui::Form&, bool& pode) { FormCloseQuery(pode); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    F_FaturamentoDetalhe = this;
    finishCreate();
}

// Teardown goes from users to what they use: the detail object first, then the bindings of the
// grids, the data sources and finally the queries. Deleting a query earlier would leave the others
// with a dangling pointer.
TF_FaturamentoDetalhe::~TF_FaturamentoDetalhe() {
    runDestroy();
    detalhe_.reset();
    // Cleared only if it still points here; a window created later may have taken the global over.
    if (F_FaturamentoDetalhe == this) F_FaturamentoDetalhe = nullptr;
    DBGrid1->setDataSource(nullptr);
    DBGridDevolucoes->setDataSource(nullptr);
    // Losing the focus or closing the list during destruction could still fire these events, and
    // their handler would then run against controls and queries that are being taken down.
    DBLKPgtoSEFAZ->onExit = nullptr;
    DBLKPgtoSEFAZ->onEnter = nullptr;
    DBLKPgtoSEFAZ->onCloseUp = nullptr;
    for (db::Query* q : dataSets()) q->close();
    delete DS_Acerto;
    delete DsExibeNF;
    delete DS_CodSEFAZ;
    delete DS_PgtoSEFAZ;
    delete Upd_Acerto;
    // Goes over a copy of the list, so that deleting a query cannot disturb the iteration if
    // dataSets() changes on the way.
    for (db::Query* q : QList<db::Query*>(dataSets())) delete q;
}

// --- Reading the context ------------------------------------------------------------------------------

double TF_FaturamentoDetalhe::ordemAtual() const {
    // 0 stands for no order. The queries then run with ID 0 instead of failing when the main
    // window is absent.
    return F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemAtual() : 0;
}

double TF_FaturamentoDetalhe::empresaAtual() const {
    return F_FaturamentoEntrada ? F_FaturamentoEntrada->empresaAtual() : 0;
}

// Gives an empty value when the parameters are closed, when the company has no row, or when the
// column does not exist. A misspelt name therefore raises no error.
QVariant TF_FaturamentoDetalhe::parametro(const QString& campo) const {
    if (!Q_Parametros->active() || Q_Parametros->isEmpty()) return {};
    db::Field* f = Q_Parametros->findField(campo);
    return f ? f->value() : QVariant();
}

// An absent or null parameter reads as 0, so the comparisons with 1 elsewhere treat it as switched
// off.
double TF_FaturamentoDetalhe::parametroNum(const QString& campo) const { return parametro(campo).toDouble(); }

double TF_FaturamentoDetalhe::categoriaEntrada() const { return edtCategoriaEntrada->value(); }

QString TF_FaturamentoDetalhe::codigoPgtoSefaz() const { return DBLKPgtoSEFAZ->keyValue().toString(); }

QString TF_FaturamentoDetalhe::descricaoPgtoSefaz() const {
    // Read from the edit buffer, not from the look-up list, because the description can be typed
    // freely.
    return Q_CodSEFAZ->active() ? Q_CodSEFAZ->fieldByName("DESC_MEIO_PAGAMENTO_SEFAZ").asString() : QString();
}

QString TF_FaturamentoDetalhe::ufEmpresa() const {
    return F_FaturamentoEntrada ? F_FaturamentoEntrada->Q_Empresa->fieldByName("UF").asString() : QString();
}

// The company is taken from the order's own row. The order's ID is bound as well, since two
// columns of the select are worked out per order.
void TF_FaturamentoDetalhe::abreParametros() {
    Q_Parametros->close();
    Q_Parametros->paramByName("codigo_empresa").setAsFloat(F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemCampo("Empresa").toDouble() : 0);
    Q_Parametros->paramByName("id_ordem_compra_gado").setAsFloat(ordemAtual());
    Q_Parametros->open();
}

// Picks the date from which due dates count: A is the slaughter date, F the issue date on screen,
// and anything else, including an unset parameter, the shipping date. The main window must exist
// for the first and last cases.
void TF_FaturamentoDetalhe::abreFormaPagamentoOC(const QString& formaCalculo) {
    QVariant base;
    if (formaCalculo == "A")
        base = F_FaturamentoEntrada->ordemCampo("Data Abate");
    else if (formaCalculo == "F")
        base = cxDateEdit1->date();
    else
        base = F_FaturamentoEntrada->ordemCampo("Data Embarque");
    Q_FormaPagamentoOC->close();
    Q_FormaPagamentoOC->paramByName("DATA_FATURAMENTO").setValue(base);
    Q_FormaPagamentoOC->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemAtual());
    Q_FormaPagamentoOC->open();
}

// --- Creation and showing ------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::FormCreate() {
    TF_DetailGrid5::FormCreate();
    // Without the main window there is no order to read, so the parameters stay closed and
    // `parametro` answers empty.
    if (!F_FaturamentoEntrada) return;
    // Must come first: the next line takes the due-date rule from these parameters.
    abreParametros();
    abreFormaPagamentoOC(parametro("FORMA_CALCULO_VENCIMENTO").toString());
    // The hook's result is kept in detalhe_ and released by the destructor ahead of the queries it
    // may use.
    if (CriaItemFaturamentoDetalhe) detalhe_ = CriaItemFaturamentoDetalhe(*this);
}

// Loads the window for the current order and resets what an earlier showing left behind. Q_Acerto
// is opened before the category, the buttons, the notes and the payment code are set, as all of
// them read its current row.
void TF_FaturamentoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    const double empresa = empresaAtual();
    Q_NotaEntradaParametro->close();
    Q_NotaEntradaParametro->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    Q_NotaEntradaParametro->open();
    // Legend of the notes grid from the database's situation texts and colours.
    const QList<std::tuple<QString, ui::Label*, QColor*>> legendas = {
        {"D", lblNaoEmitidas, &legendaNotas.naoEmitidas},
        {"A", lblEmitidas, &legendaNotas.emitidas},
        {"C", lblCanceladas, &legendaNotas.canceladas},
        {"R", lblDenegadas, &legendaNotas.denegadas},
        {"S", lblEstornadas, &legendaNotas.estornadas}};
    for (const auto& [letra, rotulo, corDaLegenda] : legendas) {
        // SITUACAO works in both directions: the letter goes in and the text to show comes back in
        // the same parameter.
        db::StoredProc sp;
        sp.setStoredProcName("KORVA_NFE.DESCRICAO_SITUACAO_TELAS");
        sp.prepare();
        sp.paramByName("SITUACAO").setAsString(letra);
        sp.execProc();
        rotulo->setText(sp.paramByName("SITUACAO").value().toString());
        QString nomeCor = sp.paramByName("COR_LABEL").value().toString().trimmed();
        // Drops the cl prefix so that Qt can look the name up: clGreen becomes green. A name Qt
        // does not know gives an invalid colour.
        if (nomeCor.startsWith("cl", Qt::CaseInsensitive)) nomeCor = nomeCor.mid(2);
        const QColor cor(nomeCor.toLower());
        // A colour the conversion cannot read leaves the label's colour as it was.
        if (cor.isValid()) {
            // The colour is stored twice on purpose: in the label for the legend and in
            // legendaNotas, from which the notes grid is painted.
            rotulo->setStyleSheet(QString("color: %1;").arg(cor.name()));
            *corDaLegenda = cor;
        }
    }
    vMetodoPisCofins = ValorConfiguracao("METODO_PIS_COFINS").toString();
    if (F_FaturamentoEntrada) Atalhos1->setShortCut(F_FaturamentoEntrada->atalhoFuncao());
    const db::ResultSet ven = conexao().select(
        "SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0), NVL(TIPO_EMISSOR, 0) FROM KORVA_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    // Without a row for the company the three values stay as they were.
    if (!ven.rows.isEmpty()) {
        utiliza_nfe = ven.rows[0].value(0).toInt();
        tipo_ambiente = ven.rows[0].value(1).toInt();
        tipo_emissor = ven.rows[0].value(2).toInt();
    }
    // The random value the calculation once read is not drawn: the Funrural rate rule of the calculation
    // replaces it.
    ValorRandomico = 0;
    // Working values of a settlement being generated start from zero at each showing.
    gerando_acerto = false;
    adiantamento = 0;
    adiantamento_compra = 0;
    Q_Acerto->close();
    Q_Acerto->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemAtual());
    Q_Acerto->open();
    // The note's remarks are read for the first settlement only; with none there is no note to ask
    // for.
    if (!Q_Acerto->isEmpty()) {
        Q_NotaEntrada->close();
        Q_NotaEntrada->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        Q_NotaEntrada->open();
    }
    // Read again although FormCreate did so, because that reading belongs to the order that was
    // current at creation.
    abreParametros();
    Q_CodSEFAZ->close();
    Q_CodSEFAZ->open();
    // The buffer row has to be in edit before the payment code and description can be assigned
    // further down.
    Q_CodSEFAZ->edit();
    Q_PgtoSEFAZ->close();
    Q_PgtoSEFAZ->open();
    // The list is filled again because its query has just been reopened.
    DBLKPgtoSEFAZ->reloadList();
    const QVariant categoria = Q_Acerto->isEmpty() ? QVariant() : Q_Acerto->fieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO").value();
    // The first settlement's own category is proposed. When there is no settlement, or it has no
    // category, the company's CATEGORIA_A_PRAZO is used instead.
    edtCategoriaEntrada->setValue(categoria.isNull() ? parametroNum("CATEGORIA_A_PRAZO") : categoria.toDouble());
    // Called directly, as a value set by code does not pass through leaving the field.
    edtCategoriaEntradaExit();
    desconto_pf = 0;
    Q_Entidade->close();
    Q_Entidade->paramByName("id_entidade").setValue(F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemCampo("ID_ENTIDADE_PROPRIETARIO") : QVariant());
    Q_Entidade->paramByName("codigo_tipo_entidade").setAsFloat(3);
    Q_Entidade->open();
    HabilitaBotoes();
    // The database server's date is used, so a wrong clock on the workstation does not reach the
    // documents.
    const QDate hoje = DataHoraServidor().date();
    cxDateEdit1->setDate(hoje);
    // Where the parameter asks for it, the entry date is the day before the issue date: issue on
    // 15 May gives entry on 14 May. cxDateEdit1Exit keeps the same rule when the user changes the
    // date.
    cxDateEdit2->setDate(parametroNum("DATA_ENTRADA_INFERIOR_SAIDA") == 1 ? hoje.addDays(-1) : hoje);
    Q_ExibeNF->close();
    // With no settlement, 0 is bound so that the query still opens and the grid is simply empty.
    Q_ExibeNF->paramByName("id_acerto").setValue(Q_Acerto->isEmpty() ? QVariant(0) : Q_Acerto->fieldByName("ID_ACERTO").value());
    Q_ExibeNF->open();
    Q_Parametro->close();
    Q_Parametro->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    Q_Parametro->open();
    // The bonus button appears only if both the order takes part in the programme and the company
    // has it switched on. A company without a parameter row counts as switched off.
    const bool bonus = F_FaturamentoEntrada && F_FaturamentoEntrada->ordemCampo("PARTICIPA_PROGRAMA_BONUS").toInt() == 1 &&
                       !Q_Parametro->isEmpty() && Q_Parametro->fieldByName("PROGRAMA_BONUS").asInteger() == 1;
    B_Bonus->setVisible(bonus);
    // The bonus can be entered only while the order has no settlement. Q_AcertoAfterDelete enables
    // the button again once the last one is deleted.
    B_Bonus->setEnabled(Q_Acerto->isEmpty());
    AtualizaBotaoEncerrar();
    if (!Q_Acerto->isEmpty()) {
        // An existing settlement shows the payment means of its note. These controls are disabled
        // then, so the values are for information.
        QString codigo, descricao;
        BuscaPgtoSefazNota(Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), codigo, descricao);
        Q_CodSEFAZ->fieldByName("COD_SEFAZ").setAsString(codigo);
        Q_CodSEFAZ->fieldByName("DESC_MEIO_PAGAMENTO_SEFAZ").setAsString(descricao);
    }
    DBLKPgtoSEFAZExit();
}

// Formats belong to the fields and are given again at each opening. Looking them up by findField
// lets a column that is missing from the select pass without an error.
void TF_FaturamentoDetalhe::Q_AcertoAfterOpen() {
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_LIQUIDO_TELA",
                          "VALOR_FUNRURAL", "VALOR_FUNDEPEC", "VALOR_BONUS_FIDELIDADE", "VALOR_BONUS_QUALIDADE",
                          "Valor Total", "VALOR_INCENTIVO", "CUSTO_LIQUIDO", "CUSTO_TOTAL", "VALOR_FUNDEINFRA",
                          "VALOR_FUNDESA", "TOTAL_PRECO_OC", "VALOR_RESSARCIMENTO"})
        if (db::Field* f = Q_Acerto->findField(c)) f->setDisplayFormat("R$ ##,###,##0.00");
    for (const char* c : {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEINFRA"})
        if (db::Field* f = Q_Acerto->findField(c)) f->setDisplayFormat("##,###,##0.00 %");
    if (db::Field* f = Q_Acerto->findField("ALIQUOTA_FUNDEPEC")) f->setDisplayFormat("##,###,##0.0000");
    for (const char* c : {"VALOR_DESPESAS", "VALOR_IRRF", "VALOR_CSLL", "BONUS_FIDELIDADE", "BONUS_QUALIDADE"})
        if (db::Field* f = Q_Acerto->findField(c)) f->setDisplayFormat("##,###,##0.00");
    // Mirrors the settlement the query opened on. With no settlement it is unchecked, and its
    // state then decides the kind of the next one in Q_AcertoAfterInsert.
    CheckBox1->setChecked(!Q_Acerto->isEmpty() && Q_Acerto->fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1);
    // Payment means can be chosen only before the first settlement exists.
    DBLKPgtoSEFAZ->setEnabled(Q_Acerto->isEmpty());
    dbeDescricaoMeioPagamento->setEnabled(Q_Acerto->isEmpty());
    DBLKPgtoSEFAZExit();
}

// Keeps the rest of the window in step with the selected settlement. An empty dataset leaves it
// untouched, so the category proposed by FormShow survives.
void TF_FaturamentoDetalhe::Q_AcertoAfterScroll() {
    if (Q_Acerto->isEmpty()) return;
    // A settlement without a linked note has no category description, and the field keeps its
    // value. Otherwise the settlement's own category is shown, or the note's when that is null.
    if (!Q_Acerto->fieldByName("DESCRICAO_CATEGORIA").asString().trimmed().isEmpty()) {
        const QVariant c = Q_Acerto->fieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO").value();
        edtCategoriaEntrada->setValue(c.isNull() ? Q_Acerto->fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asFloat()
                                                 : c.toDouble());
        edtCategoriaEntradaExit();
    }
    // Reopens the notes for the new settlement. The query must at least have its parameter
    // defined, or binding the ID would find nothing to bind.
    if (Q_ExibeNF->active() || Q_ExibeNF->params().count() > 0) {
        Q_ExibeNF->close();
        Q_ExibeNF->paramByName("id_acerto").setValue(Q_Acerto->fieldByName("ID_ACERTO").value());
        Q_ExibeNF->open();
    }
    AtualizaBotaoEncerrar();
    AtualizaBotaoEstorno();
}

// Judges the current record, so the painting code moves the dataset to the row first. An invalid
// colour means that the grid's normal one is kept.
QColor TF_FaturamentoDetalhe::corLinhaAcerto() const {
    if (!Q_Acerto->active() || Q_Acerto->isEmpty()) return {};
    const int encerrado = int(Q_Acerto->fieldByName("ENCERRADO").asInteger());
    const int cancelado = int(Q_Acerto->fieldByName("CANCELADO").asInteger());
    const int devolucao = int(Q_Acerto->fieldByName("DEVOLUCAO").asInteger());
    const int estornado = int(Q_Acerto->fieldByName("ESTORNADO").asInteger());
    auto corDe = [](ui::Label* l) { return l->palette().color(QPalette::WindowText); };
    auto cor = [&](ui::Label* l) {
        const QString estilo = l->styleSheet();
        const int i = estilo.indexOf('#');
        // Takes # and the six digits after it: "color: #008000;" gives #008000. A label without
        // such a style answers with its palette colour.
        return i >= 0 ? QColor(estilo.mid(i, 7)) : corDe(l);
    };
    // DEVOLUCAO is 1 for a settlement without lots, so a closed one of that kind gets no colour.
    // Closed and cancelled gives the cancelled colour, and with the reversal mark as well the
    // reversed one. Open settlements match none of the three.
    if (encerrado == 1 && cancelado == 0 && devolucao == 0 && estornado == 0) return cor(lblEncerrados);
    if (encerrado == 1 && cancelado == 1 && estornado == 0) return cor(lblCancelados);
    if (encerrado == 1 && cancelado == 1 && estornado == 1) return cor(lblEstornados);
    return {};
}

void TF_FaturamentoDetalhe::HabilitaBotoes() {
    const bool tem = Q_Acerto->active() && !Q_Acerto->isEmpty();
    SpeedButton5->setEnabled(tem);
    SpeedButton6->setEnabled(tem);
    SpeedButton8->setEnabled(tem);
    Btn_GeraEstorno->setEnabled(tem && Q_Acerto->fieldByName("ENCERRADO").asInteger() == 1 &&
                                Q_Acerto->fieldByName("ESTORNADO").asInteger() == 0);
    // Decides the reversal button last, replacing the state just set with the fuller rule that
    // also looks at the notes.
    AtualizaBotaoEstorno();
}

// Sets the reversal button's state together with imagemEstorno, which Btn_GeraEstornoClick reads
// to choose between generating and undoing. The two must change together, or the click would not
// do what the hint says.
void TF_FaturamentoDetalhe::AtualizaBotaoEstorno() {
    if (!Q_Acerto->active() || Q_Acerto->isEmpty()) {
        Btn_GeraEstorno->setEnabled(false);
        imagemEstorno = 0;
        Btn_GeraEstorno->setToolTip("Gerar NF-e de Estorno");
        return;
    }
    const int encerrado = int(Q_Acerto->fieldByName("ENCERRADO").asInteger());
    const int cancelado = int(Q_Acerto->fieldByName("CANCELADO").asInteger());
    const int estornado = int(Q_Acerto->fieldByName("ESTORNADO").asInteger());
    const int vivas = int(Q_Acerto->fieldByName("EXISTE_NOTA_ESTORNA").asInteger());
    const bool autorizada = Q_Acerto->fieldByName("SITUACAO_NFE").asString() == "A";
    // Enabled in two cases: a closed, uncancelled settlement whose electronic note is authorised
    // can be reversed, and a reversed one with reversal notes still standing can be undone. Once
    // all of those are cancelled, the second case no longer holds.
    const bool habilita = (encerrado == 1 && cancelado == 0 && autorizada) || (estornado == 1 && vivas > 0);
    Btn_GeraEstorno->setEnabled(habilita);
    imagemEstorno = 0;
    Btn_GeraEstorno->setToolTip("Gerar NF-e de Estorno");
    // With ENCERRADO 1, CANCELADO 1, ESTORNADO 1 and two standing reversal notes, the button is
    // enabled and switches to undoing.
    if (habilita && encerrado == 1 && estornado == 1 && vivas > 0) {
        imagemEstorno = 1;
        Btn_GeraEstorno->setToolTip("Desfazer NF-e Estorno");
    }
    Btn_GeraEstorno->update();
}

// The caption follows the same test that B_EncerrarClick uses to choose its branch, so it
// announces what the click will do.
void TF_FaturamentoDetalhe::AtualizaBotaoEncerrar() {
    const bool fechado = Q_Acerto->active() && !Q_Acerto->isEmpty() && Q_Acerto->fieldByName("ENCERRADO").asInteger() == 1;
    B_Encerrar->setText(fechado ? "&Liberar" : "&Encerrar");
    B_Encerrar->setToolTip(fechado ? "Libera Acerto" : "Encerra Acerto");
}

// Reads the settlements again without losing the user's place: the ID is saved before closing, as
// the position goes with the close, and located afterwards. The closing loop depends on this to
// continue from the same settlement.
void TF_FaturamentoDetalhe::AtivaQueryAcerto() {
    const QVariant atual = Q_Acerto->active() && !Q_Acerto->isEmpty() ? Q_Acerto->fieldByName("ID_ACERTO").value() : QVariant();
    Q_Acerto->close();
    Q_Acerto->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemAtual());
    Q_Acerto->open();
    if (atual.isValid() && !atual.isNull()) Q_Acerto->locate("ID_ACERTO", atual);
}

void TF_FaturamentoDetalhe::cxDateEdit1Exit() {
    const QDate d = cxDateEdit1->date();
    // An emptied or unfinished date leaves the entry date as it is.
    if (!d.isValid()) return;
    cxDateEdit2->setDate(parametroNum("DATA_ENTRADA_INFERIOR_SAIDA") == 1 ? d.addDays(-1) : d);
}

// Saves nothing, despite the inherited name: the button is labelled Detalhes and opens the order.
void TF_FaturamentoDetalhe::B_GravaClick() {
    if (AbreDetalheOrdem) AbreDetalheOrdem(*this);
}

void TF_FaturamentoDetalhe::SpeedButton8Click() {
    // Must stay ahead of the guard below: a refusal leaves the method here, with no documents
    // opened and no query reopened.
    validaDocumentos();
    // Reopens the notes when the documents window is done, even if it ends in an exception. The ID
    // bound earlier is still in the parameter, so the same settlement is shown.
    struct Reabre {
        TF_FaturamentoDetalhe* j;
        ~Reabre() {
            j->Q_ExibeNF->close();
            j->Q_ExibeNF->open();
        }
    } reabre{this};
    if (AbreDocumentosFinanceiros) AbreDocumentosFinanceiros(*this);
}

void TF_FaturamentoDetalhe::SpeedButton1Click() {
    if (AbreParametrosAcerto) AbreParametrosAcerto(*this);
}

void TF_FaturamentoDetalhe::Atalhos1Click() {
    TF_LoginFaturamento login(this);
    login.showModal();
    // A cancelled login, or a main window without its shortcuts window, ends the action quietly.
    if (login.conectou != 1 || !F_FaturamentoEntrada || !F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos) return;
    auto* atalhos = F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos;
    // Hands over the user who has just logged in, before the window is shown. The four buttons
    // start disabled.
    atalhos->usuarioAutorizado = login.current_user;
    for (ui::SpeedButton* b : {atalhos->SpeedButton2, atalhos->SpeedButton3, atalhos->SpeedButton4, atalhos->SpeedButton5})
        b->setEnabled(false);
    atalhos->show();
}

// The mode set by AtualizaBotaoEstorno decides the action. Both ways end in the same refresh:
// settlements first, since the notes are then looked up by the ID of the current one, and the
// button last.
void TF_FaturamentoDetalhe::Btn_GeraEstornoClick() {
    if (imagemEstorno == 1) {
        if (DesfazEstornoAcerto) DesfazEstornoAcerto(*this);
    } else if (GeraEstornoAcerto) {
        GeraEstornoAcerto(*this);
    }
    AtivaQueryAcerto();
    Q_ExibeNF->close();
    Q_ExibeNF->paramByName("id_acerto").setValue(Q_Acerto->isEmpty() ? QVariant(0) : Q_Acerto->fieldByName("ID_ACERTO").value());
    Q_ExibeNF->open();
    AtualizaBotaoEstorno();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterInsert(db::Query& q) {
    // The number is taken from the sequence as soon as the row is inserted, so it is known before
    // the row is saved. An abandoned insert leaves a gap in the numbering.
    q.fieldByName("ID_ACERTO").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO"));
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemAtual());
    q.fieldByName("DATA").setValue(cxDateEdit1->date());
    // Kept in the dataset only: the insert statement of Upd_Acerto has no DATA_ENTRADA column.
    q.fieldByName("DATA_ENTRADA").setValue(cxDateEdit2->date());
    q.fieldByName("USUARIO").setAsString(UsuarioBanco());
    // The filter of Q_Acerto lists only settlements with this value; with another the new row
    // would vanish at the next reading.
    q.fieldByName("SITUACAO_ACERTO").setAsString("C");
    // Sums start from 0 instead of null, which would also be written to the table as null.
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEPEC", "VALOR_ADIANTAMENTO",
                          "VALOR_LIQUIDO", "VALOR_DESPESAS", "ADIANTAMENTO_COMPRA", "SUBTOTALIZA"})
        q.fieldByName(c).setAsFloat(0);
    // The default comes from the materials parameters of the main window and stays null without
    // it.
    q.fieldByName("DEVOLUCAO_FINANCEIRA")
        .setValue(F_FaturamentoEntrada ? F_FaturamentoEntrada->parametroMateriais("DEVOLUCAO_FINANCEIRA_DEFAULT") : QVariant());
    q.fieldByName("ACERTO_PESSOA_JURIDICA").setAsInteger(CheckBox1->isChecked() ? 1 : 0);
}

void TF_FaturamentoDetalhe::Q_AcertoBeforeDelete(db::Query& q) {
    // The called check reports whether a title of this settlement has been settled already; the
    // abort then stops the deletion before anything is removed.
    if (TituloBaixadoAcerto(q.fieldByName("ID_ACERTO").asFloat(), true)) ui::silentAbort();
}

void TF_FaturamentoDetalhe::Q_AcertoAfterDelete() {
    gerando_acerto = false;
    // Deleting the last settlement makes the bonus editable again.
    B_Bonus->setEnabled(Q_Acerto->isEmpty());
}

// --- Closing the window --------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::FormCloseQuery(bool& canClose) {
    // Both checks run before they are combined. Written as one && expression, a failed first check
    // would skip the second along with whatever it tells the user.
    const bool adiantamentos = VerificaAdiantamentoAcertos();
    const bool pessoaJuridica = VerificarAcertoPessoaJuridica();
    canClose = adiantamentos && pessoaJuridica;
}

void TF_FaturamentoDetalhe::FormClose() {
    // The staged advances are the session's own: emptying them touches no other session's rows.
    conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
}

// True lets the window close. The tests run from the cheapest way out to the question: no
// advances, no settlement with a gross value, some advance already linked, or a parameter that
// does not require it.
bool TF_FaturamentoDetalhe::VerificaAdiantamentoAcertos() {
    const double ordem = ordemAtual();
    const double adiantamentos =
        valor("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}})
            .toDouble();
    if (adiantamentos <= 0) return true;
    // Looks at the selected settlement only, as the dataset stands.
    if (!Q_Acerto->active() || Q_Acerto->isEmpty() || Q_Acerto->fieldByName("VALOR_BRUTO").asFloat() <= 0) return true;
    const double vinculados =
        valor("SELECT NVL(SUM(AN.VALOR), 0) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA AN, KORVA_PEC.ACERTO_NOTA_FISCAL F, "
              "KORVA_PEC.ACERTO A WHERE AN.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND F.ID_ACERTO = A.ID_ACERTO "
              "AND A.ID_ORDEM_COMPRA_GADO = :O",
              {{"O", ordem}})
            .toDouble();
    // Any linked amount is enough here: 1 out of 5000 passes. Whether the whole amount was
    // deducted is checked by validaDocumentos.
    if (vinculados > 0) return true;
    if (parametroNum("OBRIGATORIO_DESC_ADIANTAMENTO") != 1) return true;
    // Either answer keeps the window open. Yes deletes the order's settlements, after which the
    // next attempt finds none and can close; No leaves them in place so that the advance can be
    // deducted.
    if (ui::ask("ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). Deseja Cancelar?",
                ui::Buttons::YesNo, ui::mrNone, "Atenção", ui::MessageKind::Warning) == ui::mrYes)
        ExcluiAcerto();
    AtivaQueryAcerto();
    return false;
}

// Removes all settlements of the order with their notes and dependants, also those that the
// window's filter does not list. Either everything goes or nothing does, as one transaction covers
// the whole loop.
void TF_FaturamentoDetalhe::ExcluiAcerto() {
    db::Database& base = *db::defaultDatabase();
    // Remembers whether the transaction was started here; only then is it committed or rolled back
    // here.
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        const double ordem = ordemAtual();
        // The IDs are fetched completely before the first deletion, so the loop does not read from
        // a table it is emptying.
        const db::ResultSet acertos = conexao().select(
            "SELECT ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}});
        for (const auto& linha : acertos.rows) {
            const QVariant a = linha.value(0), n = linha.value(1);
            // Dependent rows go first and the settlement last, since its children refer to it by
            // ID. For a settlement without an entry note :N is null, and the statements that
            // compare only with the note match nothing.
            conexao().execute("DELETE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", a}});
            conexao().execute("DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", {{"A", a}});
            conexao().execute("DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
            conexao().execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
            // Payable titles are kept and just detached from the note, including those created by
            // the order's advances. This has to happen before the note itself is deleted below.
            conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                              "OR SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM "
                              "KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O)",
                              {{"N", n}, {"O", ordem}});
            conexao().execute("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
            // The link goes before the entry note that it points to.
            conexao().execute("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A", {{"A", a}});
            conexao().execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
            conexao().execute("DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", a}});
            conexao().execute("DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A", {{"A", a}});
            conexao().execute("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", a}});
        }
        if (propria) base.commit();
    } catch (...) {
        // A caller's transaction is the caller's to end.
        if (propria && base.inTransaction()) base.rollback();
        // The error goes on to the caller unchanged, so a caller that owns the transaction can
        // still roll it back.
        throw;
    }
}
