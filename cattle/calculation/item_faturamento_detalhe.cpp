/*
 * Runs the detail window of one cattle purchase settlement: its header, totals, notes, lots,
 * payment lines, advances, occurrences and returns. The settlement row belongs to the document
 * doc_, which the window edits in place, while its own queries fill the grids and follow the
 * selected note. Buttons refuse what the settlement's state forbids, then change the database
 * through the calculo functions or stored procedures, in the larger changes within one
 * transaction. The window then rereads the settlement and its grids, because the database holds
 * the result. Changes to notes, advances and returns are bracketed by undoing and recalculating
 * the state contributions. At the end, registraDetalheAcerto gives the document its way to create
 * this window and gives the calculations their way to post the settlement.
 */
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/detalhe_acerto_forma_pagamento.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/forma_pagamento_editores.h"
#include "cattle/calculation/justificativa_adiantamento.h"
#include "cattle/calculation/notas_devolucoes_acerto.h"
#include "cattle/calculation/notas_fiscais_acerto.h"
#include "cattle/calculation/servicos_acerto_detalhe.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/orders/disponibilidade_caixa_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/login_faturamento.h"
#include "cattle/settlement/parametros_acerto.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"
#include "platform/ui/query_rows.h"

// The constructor points this at the newest window, and the destructor clears it only if it still
// points at the window being destroyed.
TF_ItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe = nullptr;

namespace {

// Direct SQL in this window runs on the same default database whose transactions the lot, advance
// and return methods start, so those statements commit and roll back together with them.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Reads a null or invalid value as 0, so a parameter that is not filled in compares as "not 1" and
// a cancelled look-up compares as key 0.
double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

// Closes the query, sets the named parameters and opens it again. The query is left open on the
// new rows, and a later plain close and open repeats it with the last values, which
// ReabreFormasPagamento relies on.
void reabre(db::Query& q, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    q.close();
    for (const auto& [nome, valor] : parametros) q.paramByName(nome).setValue(valor);
    q.open();
}

// Builds the three statements that write a cached query's rows. An empty text leaves that kind of
// change without a statement. The window's destructor deletes the objects made here.
db::UpdateSql* atualizacao(const QString& insere, const QString& modifica, const QString& exclui) {
    auto* u = new db::UpdateSql(db::defaultDatabase());
    u->insertSQL.setText(insere);
    u->modifySQL.setText(modifica);
    u->deleteSQL.setText(exclui);
    return u;
}

// A grid query whose rows reach the database only when the window applies them, and its data source.
db::DataSource* emCache(db::Query* q, db::UpdateSql* u) {
    q->cachedUpdates = true;
    q->updateObject = u;
    return new db::DataSource(q);
}

// Makes a grid on a data source with its columns in the order given. That order fixes the column
// numbers, and colunasDevolucao addresses the returns grid by number, so moving a column there
// means changing those numbers too.
ui::DBGrid* grade(QWidget* dono, const char* nome, db::DataSource* ds,
                  std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    auto* g = new ui::DBGrid(dono, nome);
    g->setDataSource(ds);
    for (const auto& [campo, titulo, largura] : colunas) g->addColumn(campo, QString::fromUtf8(titulo), largura);
    g->applyColumns();
    return g;
}

// The price lines' weight type of the order: live weight unless the order buys on carcass weight.
const char* kTipoPesoOrdem =
    "DECODE(NVL((SELECT O.PESO_MORTO FROM KORVA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = "
    "L.ID_ORDEM_COMPRA_GADO), 0), 0, 'V', 'M')";

// Both lot buttons stop with this text while the advances grid has rows: a lot may neither enter
// nor leave a settlement that has advances.
const char* kMensagemAdiantamentos = "Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.";
const char* kMensagemDevolucao =
    "Atenção! Operação não permitida, existe devolução lançada neste acerto. \rPara continuar exclua a devolução!";

}  // namespace

// --- Creation ------------------------------------------------------------------------------------------

TF_ItemFaturamentoDetalhe::TF_ItemFaturamentoDetalhe(TF_FaturamentoDetalhe& documento)
    : TF_DetailGrid5(nullptr, "F_ItemFaturamentoDetalhe"), doc_(documento) {
    // Published before any query or control is built, so code reached during creation already
    // finds the window through the global pointer.
    F_ItemFaturamentoDetalhe = this;
    setCaption("Detalhe do Acerto");
    // Within the plant's 1366 x 768 screen, title bar included.
    resize(1180, 700);
    // New and save are hidden here, yet their handlers further down still check the payment forms
    // before they pass on to the base window.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };

    // Lists the settlement's released lots. The head count adds up only price lines of the order's
    // weight type, and the outer SELECT drops lots whose count is null or zero. An empty result
    // therefore means "no lot that counts", which is how the rest of the window asks whether the
    // settlement has lots.
    Q_LotesAbatidos = consultaDaJanela(
        this, "Q_LotesAbatidos",
        QString("SELECT * FROM (SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE, NVL(L.INTEGRAL, 1) INTEGRAL, L.DATA DATA_ABATE,\n"
                " SUBSTR(KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 200) ESPECIE,\n"
                " (SELECT SUM(P.QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                "   AND P.TIPO_PESO = %1) QUANTIDADE, AL.ID_ACERTO_LOTE\n"
                " FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L\n"
                " WHERE AL.ID_ACERTO = :ID_ACERTO AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND L.DATA_LIBERACAO_FAT IS NOT NULL)\n"
                "WHERE NVL(QUANTIDADE, 0) <> 0 ORDER BY ID_ACERTO_LOTE /*PRG# 3331*/")
            .arg(kTipoPesoOrdem));
    // Each reopening of the lots decides again whether the header may be edited, so no caller of
    // AtivaQuery has to do it.
    Q_LotesAbatidos->afterOpen = [this](db::Query&) { Q_LotesAbatidosAfterOpen(); };
    DS_LotesAbatidos = new db::DataSource(Q_LotesAbatidos);
    // QTDE repeats on each row the number of distinct owners with producer notes in the order.
    // FormShow can then read the first row alone: a QTDE of 1 means that row is the only
    // candidate.
    Q_ContaEntidade = consultaDaJanela(
        this, "Q_ContaEntidade",
        "SELECT E.CODIGO_ENTIDADE, (SELECT COUNT(DISTINCT N2.ID_ENTIDADE) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N2, "
        "KORVA_VEN.RELACIONAMENTO_ENTIDADE R2 WHERE N2.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND R2.ID_ENTIDADE = "
        "N2.ID_ENTIDADE AND R2.ID_TIPO_ENTIDADE = :id_tipo_entidade) QTDE FROM KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE IN "
        "(SELECT N.ID_ENTIDADE FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, KORVA_VEN.RELACIONAMENTO_ENTIDADE R WHERE "
        "N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado AND R.ID_ENTIDADE = N.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = "
        ":id_tipo_entidade) /*PRG# 3331*/");
    // The parameter name must keep this exact spelling, since tipoProprietario sets it by name.
    Q_TipoEntidade = consultaDaJanela(this, "Q_TipoEntidade",
                                      "SELECT ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE WHERE "
                                      "CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_POPRIETARIO /*PRG# 3331*/");
    // Lists the rancher's properties with notes in the order, with their total number on each row.
    // FormShow fills in the property when the number is 1, and DBEdit2Exit links the notes itself
    // when it is greater.
    Q_ContaPropriedade = consultaDaJanela(
        this, "Q_ContaPropriedade",
        "SELECT DISTINCT N.ID_PROPRIEDADE_RURAL, (SELECT COUNT(DISTINCT N2.ID_PROPRIEDADE_RURAL) FROM "
        "KORVA_PEC.NOTA_FISCAL_PRODUTOR N2 WHERE N2.ID_ENTIDADE = :id_entidade AND N2.ID_ORDEM_COMPRA_GADO = "
        ":id_ordem_compra_gado) QTDE FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ENTIDADE = :id_entidade AND "
        "N.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado ORDER BY 1 /*PRG# 3331*/");
    // A lot of the order still free to settle: closed and released, whole and in no live settlement, or split
    // and already in one (its other heads are settled here), with producer notes of the property.
    const auto livre = [](const QString& l) {
        // True when the lot is in a settlement that is not cancelled; a null CANCELADO counts as
        // not cancelled.
        const QString em = QString("EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE X, KORVA_PEC.ACERTO A WHERE X.ID_LOTE_ABATE = "
                                   "%1.ID_LOTE_ABATE AND A.ID_ACERTO = X.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0)")
                               .arg(l);
        // The lot's alias goes into %1 and the test above into %2. A null INTEGRAL counts as 1, so
        // such a lot is treated as whole and is free only while no live settlement holds it.
        return QString("%1.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND %1.SITUACAO_LOTE = 'C' AND %1.DATA_LIBERACAO_FAT IS "
                       "NOT NULL AND ((NVL(%1.INTEGRAL, 1) = 1 AND NOT %2) OR (NVL(%1.INTEGRAL, 1) = 0 AND %2)) AND EXISTS "
                       "(SELECT 1 FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = %1.ID_ORDEM_COMPRA_GADO "
                       "AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)")
            .arg(l, em);
    };
    // The same condition is used twice, under L2 to count and under L to list, so that QTDE on the
    // first row counts exactly the listed lots. Both must stay alike, because a QTDE of 1 makes
    // SpeedButton4Click take that row's lot without asking.
    Q_ContaLotes = consultaDaJanela(this, "Q_ContaLotes",
                                    "SELECT L.ID_LOTE_ABATE, (SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE L2 WHERE " + livre("L2") +
                                        ") QTDE FROM KORVA_PEC.LOTE_ABATE L WHERE " + livre("L") +
                                        " ORDER BY L.ID_LOTE_ABATE /*PRG# 3331*/");
    // Counts the settlement's released lots in situation 'C' whatever their quantity, unlike
    // Q_LotesAbatidos. FormShow hands the number to the document as its starting lot count.
    Q_ContaLotesAbatidos = consultaDaJanela(
        this, "Q_ContaLotesAbatidos",
        "SELECT COUNT(*) QTDE FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L WHERE AL.ID_ACERTO = :ID_ACERTO AND "
        "L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND L.DATA_LIBERACAO_FAT IS NOT NULL AND L.SITUACAO_LOTE = 'C' /*PRG# 3331*/");
    Q_Estado = consultaDaJanela(this, "Q_Estado", calculo::SqlEstadoPropriedade());
    Q_Entidade = consultaDaJanela(this, "Q_Entidade",
                                  "SELECT ID_ENTIDADE, TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = "
                                  ":CODIGO_ENTIDADE /*PRG# 3331*/");
    // A note shows here only when both its incoming note and its NF-e record exist, as those joins
    // are inner. Funrural is the credited tax of the company's own tax type, or type 7 when none
    // is set, and is taken off the value: 1,000.00 with 15.00 of Funrural gives a net value of
    // 985.00. DBGrid5 finds its columns by the quoted aliases, so the two must be renamed
    // together.
    Q_AcertoNotaFiscal = consultaDaJanela(
        this, "Q_AcertoNotaFiscal",
        "SELECT F.ID_ACERTO_NOTA_FISCAL, F.ID_ACERTO, F.SEQUENCIAL_NOTA_ENTRADA, F.TIPO_NOTA, DECODE(F.TIPO_NOTA, 'J', "
        "'Terceiro', 'C', 'Terceiro Complemento', 'P', 'Própria', 'F', 'Própria', F.TIPO_NOTA) \"Tipo\", N.ESPECIE \"Espécie\", "
        "N.SERIE \"Série\", N.NOTA_ENTRADA \"Nota Fiscal\", DECODE(NF.SITUACAO, 'D', 'Digitação', 'A', 'Autorizada', 'C', "
        "'Cancelada', 'G', 'Denegada', 'Processamento') \"Situação\", N.ALIQUOTA_ICMS \"% ICMS\", N.BASE_ICMS \"Base de "
        "Cálculo\", F.VALOR, F.VALOR \"Valor Total\", X.FUNRURAL \"Valor Funrural\", NVL(F.VALOR, 0) - NVL(X.FUNRURAL, 0) "
        "\"Valor Líquido\" FROM KORVA_PEC.ACERTO_NOTA_FISCAL F JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
        "F.SEQUENCIAL_NOTA_ENTRADA JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL LEFT JOIN (SELECT "
        "T.SEQUENCIAL_NOTA_ENTRADA, SUM(T.IMPOSTO_CREDITADO) FUNRURAL FROM KORVA_MAT.TRIBUTACAO_ENTRADA T, "
        "KORVA_MAT.NOTA_ENTRADA E, KORVA_PEC.PARAMETROS P WHERE E.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND "
        "P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND T.TIPO_IMPOSTO = NVL(P.TIPO_IMPOSTO_FUNRURAL, 7) GROUP BY "
        "T.SEQUENCIAL_NOTA_ENTRADA) X ON X.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA WHERE F.ID_ACERTO = :id_acerto "
        "ORDER BY F.ID_ACERTO_NOTA_FISCAL /*PRG# 3331*/");
    // The settlement's id is set at each opening, which lets reabreNotas simply close and open the
    // query.
    Q_AcertoNotaFiscal->beforeOpen = [this](db::Query& q) { q.paramByName("id_acerto").setAsFloat(idAcerto()); };
    // Moving to another note reloads the payment, advance and occurrence grids, since their rows
    // belong to the selected note.
    Q_AcertoNotaFiscal->afterScroll = [this](db::Query&) { reabrePorNota(); };
    DS_AcertoNotaFiscal = new db::DataSource(Q_AcertoNotaFiscal);
    Q_NotaFiscalProdutor = consultaDaJanela(
        this, "Q_NotaFiscalProdutor",
        "SELECT ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR \"Nota\", SERIE \"Série\", DATA_EMISSAO \"Data Emissão\", "
        "VALOR_TOTAL \"Valor Total\", BASE_CALCULO_ICMS \"Base ICMS\", ALIQUOTA_ICMS \"Aliquota ICMS\", VALOR_ICMS \"Valor ICMS\" "
        "FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ACERTO = :id_acerto ORDER BY ID_NOTA_FISCAL_PRODUTOR /*PRG# 3331*/");
    DS_NotaFiscalProdutor = new db::DataSource(Q_NotaFiscalProdutor);

    // The cash of a line's due date: the company's purchase cash of the day, plus the order's instalments of the
    // same form and date, less what the settlement's later lines of that date take.
    Q_FormaPagamento = consultaDaJanela(
        this, "Q_FormaPagamento",
        "SELECT X.*, CASE WHEN NVL(X.VALOR, 0) <= X.CAIXA_DISPONIVEL THEN 'OK' ELSE 'Excedido' END STATUS_CX FROM (SELECT "
        "F.ID_ACERTO_FORMA_PAGAMENTO, F.ID_ACERTO, F.CODIGO_FORMA_PAGAMENTO, FP.DESCRICAO \"Forma Pagamento\", FP.DIAS, "
        "FP.TIPO, F.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE \"Especie Titulo\", ET.DESCRICAO \"Descrição Espécie Titulo\", "
        "F.DATA, F.PERCENTAGEM, F.VALOR, NVL(F.VALOR, 0) + NVL(F.VALOR_ADIANTAMENTO, 0) - NVL(F.VALOR_OCORRENCIA, 0) VALOR_BRUTO, "
        "F.VALOR_ADIANTAMENTO, F.VALOR_OCORRENCIA, DECODE(NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0), 1, "
        "NVL(F.VALOR_ABATIMENTO_DEV, 0), 0) VALOR_ABATIMENTO_DEV, NVL(F.VALOR, 0) - DECODE(NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0), "
        "1, NVL(F.VALOR_ABATIMENTO_DEV, 0), 0) VALOR_LIQUIDO, F.CODIGO_EMPENHO, E.DESCRICAO \"Empenho\", F.SITUACAO_PAGAMENTO, "
        "F.SEQUENCIAL_NOTA_ENTRADA, F.SEQUENCIAL_TITULO_PAGAR, F.FORMA_PAGAMENTO, F.DADOS_PAGAMENTO, NVL((SELECT "
        "MAX(AC.CAIXA_DISPONIVEL) FROM KORVA_PEC.ALCADA_COMPRA_DIARIA AC WHERE AC.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND "
        "AC.DATA = F.DATA), 0) + NVL((SELECT SUM(CASE WHEN NVL(FO.VALOR_PARCELA, 0) = 0 THEN NVL(O.VALOR_TOTAL, 0) * "
        "NVL(FO.PORCENTAGEM, 0) / 100 ELSE FO.VALOR_PARCELA END) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA FO WHERE "
        "FO.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND FO.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO AND FO.DATA = "
        "F.DATA), 0) - NVL((SELECT SUM(F2.VALOR) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F2 WHERE F2.ID_ACERTO = F.ID_ACERTO AND "
        "F2.SITUACAO_PAGAMENTO = 'C' AND F2.DATA = F.DATA AND F2.ID_ACERTO_FORMA_PAGAMENTO > F.ID_ACERTO_FORMA_PAGAMENTO), 0) "
        "CAIXA_DISPONIVEL FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN KORVA_PEC.ACERTO_NOTA_FISCAL NF ON "
        "NF.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL AND NF.ID_ACERTO = F.ID_ACERTO AND NF.SEQUENCIAL_NOTA_ENTRADA = "
        "F.SEQUENCIAL_NOTA_ENTRADA LEFT JOIN KORVA_MAT.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = "
        "F.CODIGO_FORMA_PAGAMENTO LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
        "F.SEQUENCIAL_ESPECIE_TITULO LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = F.CODIGO_EMPENHO LEFT JOIN "
        "KORVA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
        "A.ID_ORDEM_COMPRA_GADO LEFT JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA WHERE "
        "F.SITUACAO_PAGAMENTO = 'C') X ORDER BY X.DATA, X.ID_ACERTO_FORMA_PAGAMENTO /*PRG# 3331*/");
    // The statements carry only the line's stored columns; the gross, net, cash and description
    // columns are worked out by the SELECT. UPDATE and DELETE find the row by its OLD_ key, the
    // one it was read with. UPDATE leaves the settlement and SITUACAO_PAGAMENTO as the insert set
    // them.
    Upd_FormaPagamento = atualizacao(
        "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, "
        "SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA, "
        "VALOR_ADIANTAMENTO, VALOR_OCORRENCIA, FORMA_PAGAMENTO, DADOS_PAGAMENTO) VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, "
        ":CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA, :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO, "
        ":SEQUENCIAL_NOTA_ENTRADA, :VALOR_ADIANTAMENTO, :VALOR_OCORRENCIA, :FORMA_PAGAMENTO, :DADOS_PAGAMENTO)",
        "UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO "
        "= :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM, VALOR = :VALOR, CODIGO_EMPENHO = "
        ":CODIGO_EMPENHO, SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, "
        "VALOR_OCORRENCIA = :VALOR_OCORRENCIA, FORMA_PAGAMENTO = :FORMA_PAGAMENTO, DADOS_PAGAMENTO = :DADOS_PAGAMENTO WHERE "
        "ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO",
        "DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    // Fills in what the clerk does not type, and must include the fields by which the query finds
    // its lines again.
    Q_FormaPagamento->afterInsert = [this](db::Query& q) { Q_FormaPagamentoAfterInsert(q); };
    Q_FormaPagamento->beforePost = [this](db::Query& q) { Q_FormaPagamentoBeforePost(q); };
    // Display formats are set at each opening, on the fields that are found. The columns are then
    // fitted to the first line, as the scroll event does for later ones.
    Q_FormaPagamento->afterOpen = [this](db::Query& q) {
        for (const char* campo : {"PERCENTAGEM", "VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA",
                                  "VALOR_ABATIMENTO_DEV", "VALOR_LIQUIDO", "CAIXA_DISPONIVEL"})
            if (db::Field* f = q.findField(campo)) f->setDisplayFormat("##,###,##0.00");
        ajustaColunasPagamento();
    };
    Q_FormaPagamento->afterScroll = [this](db::Query&) { ajustaColunasPagamento(); };
    DS_FormaPagamento = emCache(Q_FormaPagamento, Upd_FormaPagamento);

    // An advance is matched by its own id or, failing that, by the payable that paid it. A row
    // with no matching advance shows as 'FINANCEIRO'. The account number is padded to eight
    // digits, so 123 shows as "00000123 - " and its description.
    Q_AdiantamentosNotaEntrada = consultaDaJanela(
        this, "Q_AdiantamentosNotaEntrada",
        "SELECT AN.ID_ADIANTAMENTO_NOTA_ENTRADA, AN.SEQUENCIAL_NOTA_ENTRADA, AN.VALOR, NVL(AD.TIPO, 'FINANCEIRO') TIPO, "
        "DECODE(AN.CODIGO_EMPENHO, NULL, NULL, LPAD(AN.CODIGO_EMPENHO, 8, '0') || ' - ' || E.DESCRICAO) EMPENHO, "
        "AN.SEQUENCIAL_TITULO_PAGAR, AN.ID_ADIANTAMENTO_COMPRA_GADO, NVL(AN.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO FROM "
        "KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA AN LEFT JOIN KORVA_PEC.ADIANTAMENTO_COMPRA_GADO AD ON "
        "(AD.ID_ADIANTAMENTO_COMPRA_GADO = AN.ID_ADIANTAMENTO_COMPRA_GADO OR (AN.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND "
        "AD.SEQUENCIAL_TITULO_PAGAR = AN.SEQUENCIAL_TITULO_PAGAR)) LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = "
        "AN.CODIGO_EMPENHO WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada ORDER BY 1 /*PRG# 3331*/");
    UPD_AdiantamentosNotaEntrada =
        atualizacao({}, {}, "DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = "
                            ":OLD_ID_ADIANTAMENTO_NOTA_ENTRADA");
    DS_AdiantamentosNotaEntrada = emCache(Q_AdiantamentosNotaEntrada, UPD_AdiantamentosNotaEntrada);

    // A note id of 0 switches the note filter off and lists all the settlement's occurrences;
    // reabrePorNota passes 0 when no note is listed.
    Q_OcorrenciaAcerto = consultaDaJanela(
        this, "Q_OcorrenciaAcerto",
        "SELECT OA.ID_OCORRENCIA_ACERTO, OA.ID_ACERTO, OA.ID_ACERTO_NOTA_FISCAL, OA.DATA, OA.ID_OCORRENCIA CODIGO_OCORRENCIA, "
        "O.DESCRICAO, O.TIPO, DECODE(O.TIPO, 'D', 'Débito', 'C', 'Crédito', 'M', 'Demonstrativo', '') DESCRICAO_TIPO, "
        "OA.OBSERVACAO, OA.VALOR, OA.ORIGEM FROM KORVA_PEC.OCORRENCIA_ACERTO OA LEFT JOIN KORVA_PEC.OCORRENCIA O ON "
        "O.ID_OCORRENCIA = OA.ID_OCORRENCIA WHERE OA.ID_ACERTO = :ID_ACERTO AND (:ID_ACERTO_NOTA_FISCAL = 0 OR "
        "OA.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL) ORDER BY OA.ID_OCORRENCIA_ACERTO /*PRG# 3331*/");
    // Occurrences are written by the calculation's checks when posted; the cache only holds the grid's rows.
    UPD_OcorrenciaAcerto = atualizacao("/* written at post */", "/* written at post */", "/* deleted at once */");
    // A new occurrence is tied to the settlement and to the selected note, or to no note when the
    // list is empty. Origin 'M' matters later: SpeedButton10Click removes only occurrences of that
    // origin.
    Q_OcorrenciaAcerto->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACERTO").setAsFloat(idAcerto());
        q.fieldByName("ID_ACERTO_NOTA_FISCAL")
            .setValue(Q_AcertoNotaFiscal->isEmpty() ? QVariant() : Q_AcertoNotaFiscal->fieldByName("ID_ACERTO_NOTA_FISCAL").value());
        // No date of its own: a row the clerk leaves blank goes without a word.
        q.fieldByName("ORIGEM").setAsString("M");
    };
    Q_OcorrenciaAcerto->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    };
    // The row is checked and stored before it is posted, so a refusal keeps it out of the cache.
    // The after-post then empties the cache and rereads what the occurrence changed.
    Q_OcorrenciaAcerto->beforePost = [this](db::Query& q) { Q_OcorrenciaAcertoBeforePost(q); };
    Q_OcorrenciaAcerto->afterPost = [this](db::Query& q) { Q_OcorrenciaAcertoAfterPost(q); };
    DS_OcorrenciaAcerto = emCache(Q_OcorrenciaAcerto, UPD_OcorrenciaAcerto);

    // A TIPO of 'C' shows as "Unidade" and any other as "Valor". The handlers work on that shown
    // text, and TIPO is set from it just before the post. The unit of measure is the company's, or
    // "Cabeças" when none is found.
    Q_Devolucao = consultaDaJanela(
        this, "Q_Devolucao",
        "SELECT D.ID_ACERTO_DEVOLUCAO, D.ID_ACERTO, D.TIPO, DECODE(D.TIPO, 'C', 'Unidade', 'Valor') DESCRICAO_TIPO, "
        "D.ID_ESPECIE_GADO, E.DESCRICAO DESCRICAO_ESPECIE, CAST(NVL((SELECT U.DESCRICAO FROM KORVA_PEC.ACERTO A, "
        "KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.PARAMETROS P, KORVA_MAT.UNIDADE_MEDIDA U WHERE A.ID_ACERTO = D.ID_ACERTO AND "
        "O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND U.CODIGO_UNIDADE_MEDIDA = "
        "P.UNIDADE_MEDIDA_NOTA_ENTRADA), 'Cabeças') AS VARCHAR2(60)) DESCRICAO_UNIDADE_MEDIDA, D.QUANTIDADE, D.VALOR_UNITARIO, D.VALOR_TOTAL, "
        "(SELECT SUM(D2.VALOR_TOTAL) FROM KORVA_PEC.ACERTO_DEVOLUCAO D2 WHERE D2.ID_ACERTO = D.ID_ACERTO) TOTAL_DEVOLUCAO FROM "
        "KORVA_PEC.ACERTO_DEVOLUCAO D LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO WHERE "
        "D.ID_ACERTO = :ID_ACERTO ORDER BY 1 /*PRG# 3331*/");
    // The type, species and unit descriptions have no place in these statements; they exist in the
    // row for the grid and the handlers only.
    UPD_Devolucao = atualizacao(
        "INSERT INTO KORVA_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, "
        "TIPO, VALOR_TOTAL) VALUES (:ID_ACERTO_DEVOLUCAO, :ID_ACERTO, :ID_ESPECIE_GADO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO, "
        ":VALOR_TOTAL)",
        "UPDATE KORVA_PEC.ACERTO_DEVOLUCAO SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = "
        ":VALOR_UNITARIO, TIPO = :TIPO, VALOR_TOTAL = :VALOR_TOTAL WHERE ID_ACERTO_DEVOLUCAO = :OLD_ID_ACERTO_DEVOLUCAO",
        "DELETE FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO_DEVOLUCAO = :OLD_ID_ACERTO_DEVOLUCAO");
    // A return line goes through these in turn: the company's set-up is checked before the row
    // exists, the key and defaults are filled in, the values are checked and normalised, and after
    // the post the line and all it affects are written in one transaction.
    Q_Devolucao->beforeInsert = [this](db::Query& q) { Q_DevolucaoBeforeInsert(q); };
    Q_Devolucao->afterInsert = [this](db::Query& q) { Q_DevolucaoAfterInsert(q); };
    Q_Devolucao->beforePost = [this](db::Query& q) { Q_DevolucaoBeforePost(q); };
    Q_Devolucao->afterPost = [this](db::Query& q) { Q_DevolucaoAfterPost(q); };
    // The financial handling is chosen while the settlement has no return line.
    Q_Devolucao->afterOpen = Q_Devolucao->afterScroll = [this](db::Query& q) {
        // The combo is created later, in montaAbas, so Q_Devolucao must not be opened before the
        // tabs are built.
        cmbDevolucaoFinanceiraDefault->setEnabled(q.isEmpty());
        for (const char* campo : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            if (db::Field* f = q.findField(campo)) f->setDisplayFormat("##,###,##0.00");
    };
    DS_Devolucao = emCache(Q_Devolucao, UPD_Devolucao);

    // Offers the ways of settling a return that the company has switched on, plus the one passed
    // as :CODIGO. A settlement thus still shows its own choice after the company switches that
    // option off.
    Q_DevolucaoFinanceiraDefault = consultaDaJanela(
        this, "Q_DevolucaoFinanceiraDefault",
        "SELECT V.CODIGO, V.DESCRICAO FROM KORVA_MAT.V_DEVOLUCAO_FINANCEIRA_DEFAULT V LEFT JOIN KORVA_MAT.PARAMETRO_MATERIAIS P ON "
        "P.CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE V.CODIGO = :CODIGO OR (V.CODIGO = 'AB' AND NVL(P.ABATIMENTO_TITULO_DEVOLUCAO, 0) = "
        "1) OR (V.CODIGO = 'AD' AND NVL(P.GERA_ADIANTAMENTO_DEVOLUCAO, 0) = 1) OR (V.CODIGO = 'TR' AND NVL(P.GERAR_TITULO_RECEBER, "
        "0) = 1) OR (V.CODIGO = 'OC' AND NVL(P.GERAR_OCORRENCIA, 0) = 1) ORDER BY V.CODIGO /*PRG# 3331*/");
    DS_DevolucaoFinanceiraDefault = new db::DataSource(Q_DevolucaoFinanceiraDefault);
    // The rancher's advances not yet deducted, as the advance dialog offers them (this order's, his group's on
    // other orders, his paid advance payables), issued on or before the note's entry.
    Q_VerificaAdiantamento = consultaDaJanela(
        this, "Q_VerificaAdiantamento",
        QString("SELECT V.CHAVE, V.VALOR \"Valor\", V.RESSARCIMENTO_ABERTO, V.TIPO \"Tipo\", V.VALOR_TOTAL FROM (%1) V WHERE "
                "TRUNC(NVL((SELECT T.DATA_EMISSAO FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = "
                "V.SEQUENCIAL_TITULO_PAGAR), (SELECT A.DATA_PAGAMENTO FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A WHERE "
                "A.ID_ADIANTAMENTO_COMPRA_GADO = V.CHAVE AND V.SEQUENCIAL_TITULO_PAGAR IS NULL))) <= TRUNC(:DATA_ENTRADA) "
                "/*PRG# 3331*/")
            .arg(QString::fromUtf8(SqlAdiantamentosDisponiveis())));
    Q_NotaEntrada = consultaDaJanela(this, "Q_NotaEntrada",
                                     "SELECT NVL(DESCONTO_TFSA, 0) DESCONTO_TFSA FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                                     "SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada /*PRG# 3331*/");

    // Each of these adds its rows to Corpo, so their order is the order on the screen. They come
    // after the queries because the grids are bound to the data sources while being built.
    montaCabecalho();
    montaTotais();
    montaAbas();
    // The item stays out of sight in the menu; FormShow gives it the company's shortcut.
    Atalhos1 = PopupMenu1->addItem("Atalhos1", "Atalhos");
    Atalhos1->setVisible(false);
    Atalhos1->onClick = [this](QObject*) { Atalhos1Click(); };
    // Ctrl+F12 shows or hides "Calc. FUNDEPEC" from whichever field has the focus.
    keyPreview = true;
    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); };
    // Closing runs in two steps: FormCloseQuery may still keep the window open, while FormClose
    // posts what is being typed and tidies up the document.
    onCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    montado_ = true;
    finishCreate();
}

void TF_ItemFaturamentoDetalhe::resizeEvent(QResizeEvent* e) {
    TF_DetailGrid5::resizeEvent(e);
    // A resize can arrive while the constructor is still running, before DBGrid2 exists; montado_
    // holds the fitting back until the window is complete.
    if (montado_) AjustaColunasGrid(DBGrid2);
}

namespace {
// The size of a grid column's field as the table declares it: its length for a text, 0 for numbers and
// dates, 1 for a column without a field.
int tamanhoCampo(db::Query* q, const QString& campo) {
    db::Field* f = q && !campo.isEmpty() ? q->findField(campo) : nullptr;
    if (!f) return 1;
    const QString tipo = q->columns().value(f->index()).declType.trimmed().toUpper();
    // The second group is the declared length: "VARCHAR2(60)" gives 60 and "NVARCHAR2(20)" gives
    // 20. "NUMBER(10,2)" does not match and gives 0, so number columns take no share of the spare
    // width.
    static const QRegularExpression texto(QStringLiteral("^N?(VAR)?CHAR2?\\s*\\((\\d+)"));
    const QRegularExpressionMatch m = texto.match(tipo);
    return m.hasMatch() ? m.captured(2).toInt() : 0;
}
}  // namespace

// Gives each visible column room for its title, then shares the rest of the width in proportion to
// the declared text lengths. With 300 pixels to spare and lengths 60, 0 and 40, the columns gain
// 180, 0 and 120. When the titles alone are too wide the spare width is negative, and the text
// columns shrink instead.
void TF_ItemFaturamentoDetalhe::AjustaColunasGrid(ui::DBGrid* grade) {
    const QFontMetrics fm = grade->fontMetrics();
    db::Query* q = grade->queryModel()->query();
    QList<int> colunas;
    for (int c = 0; c < grade->columnCount(); ++c)
        if (!grade->isColumnHidden(c)) colunas << c;
    // With no visible column there is nothing to fit, and the equal split below would divide by
    // zero.
    if (colunas.isEmpty()) return;
    QList<int> larguras, tamanhos;
    int soma = 0, somaTamanhos = 0;
    for (int c : colunas) {
        larguras << fm.horizontalAdvance(grade->model()->headerData(c, Qt::Horizontal).toString() + "A");
        tamanhos << tamanhoCampo(q, grade->column(c).fieldName);
        soma += larguras.last();
        somaTamanhos += tamanhos.last();
    }
    // Grid lines are counted as one pixel per visible column, and a visible row header as 11
    // pixels, before the spare width is worked out.
    if (grade->showGrid()) soma += int(colunas.size());
    if (!grade->verticalHeader()->isHidden()) soma += 11;
    const int sobra = grade->viewport()->width() - soma;
    // When no visible column holds sized text, the proportional share has nothing to divide by, so
    // the width is split equally instead, less the width of six letters.
    for (int i = 0; i < colunas.size(); ++i)
        grade->setColumnWidth(colunas[i], somaTamanhos != 0
                                              ? larguras[i] + sobra * tamanhos[i] / somaTamanhos
                                              : (grade->width() - fm.horizontalAdvance("AAAAAA")) / int(colunas.size()));
}

TF_ItemFaturamentoDetalhe::~TF_ItemFaturamentoDetalhe() {
    // Another window may have taken over the pointer since, and that one must stay reachable.
    if (F_ItemFaturamentoDetalhe == this) F_ItemFaturamentoDetalhe = nullptr;
    runDestroy();
    // The data sources go before the queries they point to, and the update statements go last,
    // after the queries that use them.
    for (db::DataSource* d : {DS_LotesAbatidos, DS_FormaPagamento, DS_AdiantamentosNotaEntrada, DS_OcorrenciaAcerto,
                              DS_Devolucao, DS_AcertoNotaFiscal, DS_NotaFiscalProdutor, DS_DevolucaoFinanceiraDefault})
        delete d;
    // The loop runs over its own copy of the list, so it does not depend on what deleting a query
    // does to the window's list.
    for (db::Query* q : QList<db::Query*>(dataSets())) delete q;
    for (db::UpdateSql* u : {Upd_FormaPagamento, UPD_OcorrenciaAcerto, UPD_Devolucao, UPD_AdiantamentosNotaEntrada}) delete u;
}

void TF_ItemFaturamentoDetalhe::montaCabecalho() {
    db::DataSource* ds = doc_.DS_Acerto;
    auto* linha = ui::addRow(Corpo);
    // Builds a field bound to the settlement row. With no label, the field is put right after the
    // previous one, as the names beside the rancher's and property's codes are. A width of 0
    // leaves the field free to stretch.
    auto campo = [&](const char* nome, const char* rotulo, const char* coluna, int largura = 0) {
        auto* e = new ui::DBEdit(this, nome);
        if (rotulo) ui::labelled(linha, QString::fromUtf8(rotulo), e);
        else linha->addWidget(e, 1);
        e->bind(ds, coluna);
        if (largura) e->setMaximumWidth(largura);
        return e;
    };
    DBEditData = campo("DBEditData", "Data", "DATA", 100);
    DBEdit1 = campo("DBEdit1", "Pecuarista", "CODIGO_ENTIDADE", 80);
    btnPesquisaPecuarista = new ui::SpeedButton(this, "btnPesquisaPecuarista", "...", "Pesquisa Pecuarista");
    linha->addWidget(btnPesquisaPecuarista);
    DBEditProprietario = campo("DBEditProprietario", nullptr, "PROPRIETARIO");
    DBEdit2 = campo("DBEdit2", "Propriedade Rural", "ID_PROPRIEDADE_RURAL", 80);
    btnPesquisaPropriedade = new ui::SpeedButton(this, "btnPesquisaPropriedade", "...", "Pesquisa Propriedade Rural");
    linha->addWidget(btnPesquisaPropriedade);
    DBEditDescricao = campo("DBEditDescricao", nullptr, "DESCRICAO");
    // The two names cannot be typed: DBEdit1Exit and DBEdit2Exit look them up from the codes.
    DBEditProprietario->setReadOnly(true);
    DBEditDescricao->setReadOnly(true);
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    btnPesquisaPecuarista->onClick = [this](QObject*) { btnPesquisaPecuaristaClick(); };
    btnPesquisaPropriedade->onClick = [this](QObject*) { btnPesquisaPropriedadeClick(); };
    // F3 in a code field stands for its look-up button. The key is consumed, and a disabled button
    // is respected, so the keyboard cannot change a header that Q_LotesAbatidosAfterOpen has
    // locked.
    for (ui::DBEdit* e : {DBEdit1, DBEdit2})
        e->onKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            ui::SpeedButton* b = e == DBEdit1 ? btnPesquisaPecuarista : btnPesquisaPropriedade;
            if (b->isEnabled()) b->click();
        };
}

void TF_ItemFaturamentoDetalhe::montaTotais() {
    auto* linha = ui::addRow(Corpo);
    // The figures of a group `colunas` to a line, so that the totals take few lines of the screen.
    QHash<ui::GroupBox*, int> colunasDe;
    auto grupo = [&](const char* nome, const char* titulo, int colunas) {
        auto* g = new ui::GroupBox(this, nome, QString::fromUtf8(titulo));
        g->setLayout(new QGridLayout);
        linha->addWidget(g);
        colunasDe[g] = colunas;
        return g;
    };
    // Adds one read-only figure to a group, places it by the number already there and records it
    // in totais, so that habilitaTxtTotais can show or hide all the figures together.
    auto valor = [&](ui::GroupBox* g, const char* rotulo, const char* coluna) {
        auto* grade = static_cast<QGridLayout*>(g->layout());
        // The count is read before the new figure is added and gives its cell: in a group of two
        // columns the fourth figure has n = 3 and goes to row 1, column 1.
        const int n = grade->count();
        auto* l = new QHBoxLayout;
        grade->addLayout(l, n / colunasDe[g], n % colunasDe[g]);
        auto* e = ui::labelled(l, QString::fromUtf8(rotulo), new ui::DBEdit(this, QString("DBEdit_") + coluna));
        e->bind(doc_.DS_Acerto, coluna);
        e->setReadOnly(true);
        // Wide enough for a settlement's figures and rates in full.
        const bool taxa = QByteArray(coluna).startsWith("ALIQUOTA");
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(taxa ? QStringLiteral("99,99 %") : QStringLiteral("R$ 999.999,99")) + 10);
        totais << e;
        return e;
    };
    gbValorNegociado = grupo("gbValorNegociado", "Valor Negociado", 2);
    valor(gbValorNegociado, "Valor Negociado (+)", "TOTAL_PRECO_OC");
    valor(gbValorNegociado, "ICMS Origem (+)", "ICMS_ORIGEM");
    valor(gbValorNegociado, "Bônus Qualidade (+)", "VALOR_BONUS_QUALIDADE");
    valor(gbValorNegociado, "Bônus Fidelidade (+)", "VALOR_BONUS_FIDELIDADE");
    valor(gbValorNegociado, "Incentivo Precoce (+)", "VALOR_INCENTIVO");
    valor(gbValorNegociado, "Custo Total", "CUSTO_TOTAL");
    gbRetencoes = grupo("gbRetencoes", "Retenções", 2);
    valor(gbRetencoes, "Funrural (-)", "VALOR_FUNRURAL");
    valor(gbRetencoes, "%", "ALIQUOTA_FUNRURAL");
    valor(gbRetencoes, "Fundeinfra (-)", "VALOR_FUNDEINFRA");
    valor(gbRetencoes, "%", "ALIQUOTA_FUNDEINFRA");
    valor(gbRetencoes, "Fundesa (-)", "VALOR_FUNDESA");
    gbAcerto = grupo("gbAcerto", "Acerto", 1);
    valor(gbAcerto, "Total Líquido", "CUSTO_LIQUIDO");
    valor(gbAcerto, "Adiantamento (-)", "VALOR_ADIANTAMENTO");
    valor(gbAcerto, "Total Pagar", "VALOR_LIQUIDO_TELA");
    // This figure is kept by name because habilitaTxtTotais hides it separately when the company
    // handles refunds by hand.
    DBEditRessarcimento = valor(gbAcerto, "Ressarcimento (+)", "VALOR_RESSARCIMENTO");
    // The label is found through the field it belongs to, so that it can be hidden together with
    // the figure.
    for (QLabel* l : DBEditRessarcimento->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == DBEditRessarcimento) lblRessarcimento = l;
    auto* botoes = new QVBoxLayout;
    linha->addLayout(botoes);
    B_CalcularTFSA = new ui::SpeedButton(this, "B_CalcularTFSA", "Calcular &TFSA");
    btnFundepec = new ui::SpeedButton(this, "btnFundepec", "Calc. FUNDEPEC");
    lblAliquotaFunrural = new ui::Label(this, "lblAliquotaFunrural");
    lblAliquotaFunrural->setVisible(false);
    botoes->addWidget(B_CalcularTFSA);
    botoes->addWidget(btnFundepec);
    botoes->addWidget(lblAliquotaFunrural);
    // The button stays hidden and disabled until FormKeyDown switches it on with Ctrl+F12.
    btnFundepec->setVisible(false);
    btnFundepec->setEnabled(false);
    B_CalcularTFSA->onClick = [this](QObject*) { B_CalcularTFSAClick(); };
    btnFundepec->onClick = [this](QObject*) { btnFundepecClick(); };
}

// Builds the notes, the referenced documents and lots, and the four lower tabs, and connects the
// buttons only after all of them exist. The tab pages keep their pointers, because para uses them
// to open the tab where a refusal can be put right.
void TF_ItemFaturamentoDetalhe::montaAbas() {
    GroupBoxNotas = new ui::GroupBox(this, "GroupBoxNotas", "NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria");
    auto* notas = new QVBoxLayout(GroupBoxNotas);
    DBGrid5 = grade(this, "DBGrid5", DS_AcertoNotaFiscal,
                    {{"Tipo", "Tipo", 40}, {"Espécie", "Espécie", 50}, {"Série", "Série", 40}, {"Nota Fiscal", "Nota Fiscal", 80},
                     {"Situação", "Situação", 60}, {"% ICMS", "% ICMS", 60}, {"Base de Cálculo", "Base de Cálculo", 100},
                     {"Valor Total", "Valor Total", 100}, {"Valor Funrural", "Valor Funrural", 100},
                     {"Valor Líquido", "Valor Líquido", 100}});
    DBGrid5->setReadOnly(true);
    notas->addWidget(DBGrid5);
    SpeedButton17 = new ui::SpeedButton(this, "SpeedButton17", "Inclui NF PJ / NFe");
    SpeedButton17->onClick = [this](QObject*) {
        if (SpeedButton17->isEnabled()) calculo::IncluiNotaAcerto(*this);
    };
    notas->addWidget(SpeedButton17);
    SpeedButton19 = new ui::SpeedButton(this, "SpeedButton19", "Exclui NF PJ / NFe");
    notas->addWidget(SpeedButton19);
    Edit1 = new ui::Edit(GroupBoxNotas, "Edit1");
    Edit2 = new ui::Edit(GroupBoxNotas, "Edit2");
    Edit3 = new ui::Edit(GroupBoxNotas, "Edit3");
    NumEdit1 = new ui::NumericEdit(GroupBoxNotas, "NumEdit1");
    CheckBox2 = new ui::CheckBox(GroupBoxNotas, "CheckBox2", "Complemento");
    Edit4 = new ui::Edit(GroupBoxNotas, "Edit4");
    Edit5 = new ui::Edit(GroupBoxNotas, "Edit5");
    Edit6 = new ui::Edit(GroupBoxNotas, "Edit6");
    NumEdit2 = new ui::NumericEdit(GroupBoxNotas, "NumEdit2");
    for (ui::NumericEdit* n : {NumEdit1, NumEdit2}) n->setDisplayFormat("##,###,##0.00");
    // These fields are not shown, but they still carry the third-party note:
    // exibeNotaPessoaJuridica fills them, NotasPessoaJuridica hands them to the document, and
    // SpeedButton4Click checks the complement ones.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, NumEdit1, CheckBox2, Edit4, Edit5, Edit6, NumEdit2}) {
        notas->addWidget(w);
        w->setVisible(false);
    }
    CheckBox2->onClick = [this](QObject*) { habilitaNotaComplemento(); };
    // The third-party notes and the referenced documents and lots side by side.
    auto* meio = ui::addRow(Corpo);
    meio->addWidget(GroupBoxNotas, 1);

    PageControlSuperior = new ui::PageControl(this, "PageControlSuperior");
    TabDocumentos = PageControlSuperior->addPage("TabDocumentos", "Documentos Referenciados");
    auto* docs = new QVBoxLayout(TabDocumentos);
    DBGrid7 = grade(this, "DBGrid7", DS_NotaFiscalProdutor,
                    {{"Nota", "Nota", 70}, {"Série", "Série", 40}, {"Data Emissão", "Data Emissão", 90},
                     {"Base ICMS", "Base ICMS", 100}, {"Aliquota ICMS", "Aliquota ICMS", 95},
                     {"Valor ICMS", "Valor ICMS", 100}, {"Valor Total", "Valor Total", 100}});
    DBGrid7->setReadOnly(true);
    docs->addWidget(DBGrid7);
    SpeedButton18 = new ui::SpeedButton(this, "SpeedButton18", "Vincular NF Produtor");
    docs->addWidget(SpeedButton18);
    SpeedButton20 = new ui::SpeedButton(this, "SpeedButton20", "Desvincular NF Produtor");
    docs->addWidget(SpeedButton20);
    TabLotes = PageControlSuperior->addPage("TabLotes", "Lotes Abatidos");
    auto* lotes = new QHBoxLayout(TabLotes);
    DBGrid1 = grade(this, "DBGrid1", DS_LotesAbatidos,
                    {{"NUMERO_LOTE", "Lote", 60}, {"DATA_ABATE", "Data Abate", 90}, {"ESPECIE", "Espécie(s)", 300},
                     {"QUANTIDADE", "Quantidade", 80}});
    DBGrid1->setReadOnly(true);
    lotes->addWidget(DBGrid1, 1);
    auto* botoesLote = new QVBoxLayout;
    lotes->addLayout(botoesLote);
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "+", "Inclui Item na Oferta");
    SpeedButton6 = new ui::SpeedButton(this, "SpeedButton6", "-", "Exclui Item da Oferta");
    botoesLote->addWidget(SpeedButton4);
    botoesLote->addWidget(SpeedButton6);
    meio->addWidget(PageControlSuperior, 1);

    PageControl1 = new ui::PageControl(this, "PageControl1");
    // Builds one lower tab: the grid takes the width and its buttons are stacked beside it in the
    // order given.
    auto aba = [&](const char* nome, const char* titulo, ui::DBGrid* g, std::initializer_list<ui::SpeedButton*> botoes) {
        ui::TabSheet* t = PageControl1->addPage(nome, QString::fromUtf8(titulo));
        auto* l = new QHBoxLayout(t);
        l->addWidget(g, 1);
        auto* b = new QVBoxLayout;
        l->addLayout(b);
        for (ui::SpeedButton* s : botoes) b->addWidget(s);
        b->addStretch();
        return t;
    };
    // All possible columns are declared here. FormShow hides those the company does not use, and
    // ajustaColunasPagamento hides those without a value in the current line.
    DBGrid2 = grade(this, "DBGrid2", DS_FormaPagamento,
                    {{"Forma Pagamento", "Forma", 120}, {"Especie Titulo", "Espécie", 200}, {"PERCENTAGEM", "Porcentagem", 100},
                     {"DATA", "Vencimento", 100}, {"VALOR_BRUTO", "Valor Bruto", 100},
                     {"VALOR_ADIANTAMENTO", "Adiantamento", 80}, {"VALOR_OCORRENCIA", "Ocorrências", 82},
                     {"VALOR_ABATIMENTO_DEV", "Devolução", 130}, {"VALOR_LIQUIDO", "Valor Líquido", 90},
                     {"CAIXA_DISPONIVEL", "Caixa Disponível", 90}, {"STATUS_CX", "Status Cx", 70},
                     {"FORMA_PAGAMENTO", "Forma Pagamento", 180}, {"DADOS_PAGAMENTO", "Dados Pagamento", 380}});
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "Inclui Pagamento");
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "Altera Pagamento");
    SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", "Exclui Pagamento");
    btnDisponibilidadeCaixa = new ui::SpeedButton(this, "btnDisponibilidadeCaixa", "Disponibilidade Caixa");
    btnDisponibilidadeCaixa->setVisible(false);
    TabPagamento = aba("TabPagamento", "Pagamento", DBGrid2, {SpeedButton1, SpeedButton2, SpeedButton5, btnDisponibilidadeCaixa});
    DBGrid3 = grade(this, "DBGrid3", DS_AdiantamentosNotaEntrada,
                    {{"TIPO", "Tipo", 100}, {"EMPENHO", "Conta Contábil", 250}, {"VALOR", "Valor Adiantamento", 110},
                     {"VALOR_RESSARCIMENTO", "Valor Ressarcimento", 110}});
    DBGrid3->setReadOnly(true);
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "Inclui Adiantamento");
    SpeedButton8 = new ui::SpeedButton(this, "SpeedButton8", "Exclui Adiantamentos");
    TabAdiantamentos = aba("TabAdiantamentos", "Adiantamentos", DBGrid3, {SpeedButton3, SpeedButton8});
    DBGrid4 = grade(this, "DBGrid4", DS_OcorrenciaAcerto,
                    {{"DATA", "Data", 90}, {"CODIGO_OCORRENCIA", "Código", 60}, {"DESCRICAO", "Descrição", 200},
                     {"DESCRICAO_TIPO", "Tipo", 90}, {"OBSERVACAO", "Observação", 250}, {"VALOR", "Valor", 100}});
    // The description and the type follow from the code: DBGrid4ColExit fills them in, so they are
    // not typed.
    DBGrid4->setColumnReadOnly(DBGrid4->columnOfField("DESCRICAO"), true);
    DBGrid4->setColumnReadOnly(DBGrid4->columnOfField("DESCRICAO_TIPO"), true);
    SpeedButton7 = new ui::SpeedButton(this, "SpeedButton7", "Inclui Ocorrência");
    SpeedButton10 = new ui::SpeedButton(this, "SpeedButton10", "Exclui Ocorrência");
    TabOcorrencias = aba("TabOcorrencias", "Ocorrências", DBGrid4, {SpeedButton7, SpeedButton10});
    DBGrid6 = grade(this, "DBGrid6", DS_Devolucao,
                    {{"DESCRICAO_TIPO", "Tipo", 70}, {"ID_ESPECIE_GADO", "Espécie", 70}, {"DESCRICAO_ESPECIE", "Descrição", 200},
                     {"DESCRICAO_UNIDADE_MEDIDA", "Un. Medida", 80}, {"QUANTIDADE", "Quantidade", 80},
                     {"VALOR_UNITARIO", "Valor Un.", 100}, {"VALOR_TOTAL", "Total", 100}});
    // The list stores the same words it shows, and the returns handlers compare DESCRICAO_TIPO
    // with "Unidade". Changing the wording here changes which kind of return is saved.
    DBGrid6->column(0).pickItems = DBGrid6->column(0).pickValues = QStringList{"Unidade", "Valor"};
    DBGrid6->column(0).immediatePost = false;
    DBGrid6->applyColumns();
    // The grid starts in the layout for a return of heads, which is also what a new line begins
    // with.
    colunasDevolucao(false);
    SpeedButton13 = new ui::SpeedButton(this, "SpeedButton13", "Inclui Devolução");
    SpeedButton14 = new ui::SpeedButton(this, "SpeedButton14", "Exclui Devolução");
    SpeedButton15 = new ui::SpeedButton(this, "SpeedButton15", "Altera Devolução");
    SpeedButton15->setVisible(false);
    TabDevolucoes = aba("TabDevolucoes", "Devoluções", DBGrid6, {SpeedButton13, SpeedButton15, SpeedButton14});
    // How the return is settled financially, beside the returns grid.
    PanelFinanceiro = new ui::Panel(TabDevolucoes, "PanelFinanceiro");
    auto* financeiro = new QHBoxLayout(PanelFinanceiro);
    cmbDevolucaoFinanceiraDefault =
        ui::labelled(financeiro, "Financeiro", new ui::DBLookupComboBox(this, "cmbDevolucaoFinanceiraDefault"), 1);
    // The choice belongs to the settlement, not to a return line, so one value covers all its
    // returns. That is why the combo is open only while there are none.
    cmbDevolucaoFinanceiraDefault->bind(doc_.DS_Acerto, "DEVOLUCAO_FINANCEIRA");
    cmbDevolucaoFinanceiraDefault->setListSource(DS_DevolucaoFinanceiraDefault, "CODIGO", "DESCRICAO");
    static_cast<QBoxLayout*>(TabDevolucoes->layout())->insertWidget(0, PanelFinanceiro);
    Corpo->addWidget(PageControl1, 1);
    PanelSemFinanceiro = new ui::Panel(this, "PanelSemFinanceiro", "Operação configurada para não gerar Financeiro");
    PanelSemFinanceiro->setVisible(false);
    Corpo->addWidget(PanelSemFinanceiro);

    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    SpeedButton18->onClick = [this](QObject*) { SpeedButton18Click(); };
    SpeedButton20->onClick = [this](QObject*) { SpeedButton20Click(); };
    SpeedButton19->onClick = [this](QObject*) { SpeedButton19Click(); };
    // One handler serves the three payment buttons and tells them apart by the sender.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton5})
        b->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    // A double click passes the change button as the sender, so it takes exactly the same path and
    // checks as that button.
    DBGrid2->onDblClick = [this](QObject*) { SpeedButton1Click(SpeedButton2); };
    DBGrid2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        PesquisaDadosFormaPagamento();
    };
    // Colouring only sets the pen; the grid still draws the cell itself.
    DBGrid2->onDrawColumnCell = [this](ui::DBGrid&, QPainter* p, const QRect&, int linha, int, bool, bool&) {
        DBGrid2DrawColumnCell(p, linha);
    };
    btnDisponibilidadeCaixa->onClick = [this](QObject*) { btnDisponibilidadeCaixaClick(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton8->onClick = [this](QObject*) { SpeedButton8Click(); };
    SpeedButton7->onClick = [this](QObject*) { SpeedButton7Click(); };
    SpeedButton10->onClick = [this](QObject*) { SpeedButton10Click(); };
    SpeedButton13->onClick = [this](QObject*) { SpeedButton13Click(); };
    SpeedButton14->onClick = [this](QObject*) { SpeedButton14Click(); };
    DBGrid6->onColExit = [this](ui::DBGrid&, int coluna) { DBGrid6ColExit(coluna); };
    DBGrid6->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        PesquisaEspecieDevolucao();
    };
    // Leaving a grid posts the row being typed in it.
    DBGrid6->onExit = [this](QObject*) {
        if (Q_Devolucao->state() == db::DataSetState::Edit || Q_Devolucao->state() == db::DataSetState::Insert)
            Q_Devolucao->post();
    };
    DBGrid4->onExit = [this](QObject*) { PostaOcorrencias(); };
    DBGrid4->onColExit = [this](ui::DBGrid&, int coluna) { DBGrid4ColExit(coluna); };
    DBGrid4->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // F3 is the look-up key here too, and pesquisaOcorrencia itself checks that the code cell
        // of a row being typed is selected.
        if (key != Qt::Key_F3) return;
        key = 0;
        pesquisaOcorrencia();
    };
    DBGrid4->onDrawColumnCell = [this](ui::DBGrid&, QPainter* p, const QRect&, int linha, int, bool selecionada, bool&) {
        DBGrid4DrawColumnCell(p, linha, selecionada);
    };
}

// --- Small services ------------------------------------------------------------------------------------

db::Query& TF_ItemFaturamentoDetalhe::acerto() const { return *doc_.Q_Acerto; }

double TF_ItemFaturamentoDetalhe::empresa() const { return doc_.empresaAtual(); }

// Returns 0 when there is no settlement row. The insert state is asked for separately, because a
// settlement being created may be the only row and must still give its id.
double TF_ItemFaturamentoDetalhe::idAcerto() const {
    db::Query& s = acerto();
    return s.active() && (!s.isEmpty() || s.state() == db::DataSetState::Insert) ? s.fieldByName("ID_ACERTO").asFloat() : 0;
}

// Moves a browsed settlement into edit. In edit or insert state it does nothing, so repeated calls
// leave pending values alone.
void TF_ItemFaturamentoDetalhe::editaAcerto() {
    db::Query& s = acerto();
    if (s.state() == db::DataSetState::Browse && !s.isEmpty()) s.edit();
}

// Brings the settlement back as the database holds it and puts it in edit again. Values typed but
// not saved, and cached changes, are dropped, so callers use it after the change is written or
// when it has failed.
void TF_ItemFaturamentoDetalhe::releAcerto() {
    // Read before the cancel, which may take away the row that carries the id.
    const double id = idAcerto();
    db::Query& s = acerto();
    if (s.state() != db::DataSetState::Browse) s.cancel();
    s.cancelUpdates();
    doc_.AtivaQueryAcerto();
    if (id != 0) s.locate("ID_ACERTO", id);
    editaAcerto();
}

// Shows a warning, opens the tab that needs attention and aborts the action. It does not return
// normally, and callers build on that: DBGrid4ColExit reads the first row right after passing an
// empty result to it.
void TF_ItemFaturamentoDetalhe::para(const QString& mensagem, ui::TabSheet* aba) {
    ui::showMessage(mensagem, ui::MessageKind::Warning, QStringLiteral("Atenção"));
    if (aba) {
        aba->setTabVisible(true);
        (aba == TabDocumentos || aba == TabLotes ? PageControlSuperior : PageControl1)->setActivePage(aba);
    }
    ui::silentAbort();
}

// Turns the calculation's refusal into a message and true, leaving the caller to decide whether to
// abort. The window's own ENCERRADO is passed along because B_CalcularTFSAClick sets it to 1 in
// the row being edited.
bool TF_ItemFaturamentoDetalhe::VerificaAcertoEncerrado() {
    try {
        calculo::VerificaAcertoEncerrado(conexao(), idAcerto(), int(acerto().fieldByName("ENCERRADO").asInteger()));
    } catch (const calculo::Recusa& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Warning, QStringLiteral("Atenção"));
        return true;
    }
    return false;
}

// The checks every payment and advance action runs first: closed meanwhile, a paid payable, returns.
void TF_ItemFaturamentoDetalhe::recusaSeEncerradoOuDevolucao() {
    if (VerificaAcertoEncerrado()) ui::silentAbort();
    if (doc_.TituloBaixadoAcerto(idAcerto(), true)) ui::silentAbort();
    // Returns are counted in the database rather than in the grid, so the answer does not depend
    // on when the grid was last read.
    if (conexao().scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A", {{"A", idAcerto()}}).toInt() > 0)
        para(QString::fromUtf8(kMensagemDevolucao));
}

// Rereads the settlement's lots; the after-open event then locks or frees the header fields.
void TF_ItemFaturamentoDetalhe::AtivaQuery() { reabre(*Q_LotesAbatidos, {{"ID_ACERTO", idAcerto()}}); }

// The totals show only while the settlement has lots. The refund and its label also need the
// company not to have set RESSARCIMENTO_AUTOMATICO to 'N'; without the entry window to ask, they
// are shown.
void TF_ItemFaturamentoDetalhe::habilitaTxtTotais() {
    const bool lotes = Q_LotesAbatidos->active() && !Q_LotesAbatidos->isEmpty();
    const bool ressarcimento =
        !F_FaturamentoEntrada ||
        F_FaturamentoEntrada->Q_Parametros->fieldByName("RESSARCIMENTO_AUTOMATICO").asString() != QLatin1String("N");
    for (ui::DBEdit* e : totais) e->setVisible(lotes && (e != DBEditRessarcimento || ressarcimento));
    if (lblRessarcimento) lblRessarcimento->setVisible(lotes && ressarcimento);
}

void TF_ItemFaturamentoDetalhe::Q_LotesAbatidosAfterOpen() {
    if (db::Field* f = Q_LotesAbatidos->findField("QUANTIDADE")) f->setDisplayFormat("##,###");
    // The date, rancher and property can be changed only while the settlement has neither a lot
    // nor an incoming note, since both were chosen for that rancher and property.
    const bool livre = Q_LotesAbatidos->isEmpty() && acerto().fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() <= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditData, DBEdit1, DBEdit2, btnPesquisaPecuarista, btnPesquisaPropriedade})
        w->setEnabled(livre);
}

// Reads the notes again and then the grids below them. The last call matters when no note is left,
// as those grids must then stop showing the old note's rows.
void TF_ItemFaturamentoDetalhe::reabreNotas() {
    Q_AcertoNotaFiscal->close();
    Q_AcertoNotaFiscal->open();
    reabrePorNota();
}

// The payment, advance and occurrence grids follow the selected note of the settlement.
void TF_ItemFaturamentoDetalhe::reabrePorNota() {
    // Without a listed note the grids part ways: no payment line matches note 0, the advances fall
    // back to the settlement's own incoming note, and note 0 makes the occurrences query list them
    // all. A missing incoming note is passed as 0 rather than null.
    const bool nota = Q_AcertoNotaFiscal->active() && !Q_AcertoNotaFiscal->isEmpty();
    const QVariant idNota = nota ? Q_AcertoNotaFiscal->fieldByName("ID_ACERTO_NOTA_FISCAL").value() : QVariant(0);
    const QVariant entrada =
        nota ? Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value() : acerto().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    reabre(*Q_FormaPagamento, {{"ID_ACERTO_NOTA_FISCAL", idNota}});
    reabre(*Q_AdiantamentosNotaEntrada, {{"sequencial_nota_entrada", entrada.isNull() ? QVariant(0) : entrada}});
    reabre(*Q_OcorrenciaAcerto, {{"ID_ACERTO", idAcerto()}, {"ID_ACERTO_NOTA_FISCAL", idNota}});
}

// --- The settlement document's port ----------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::NovoRegistro(db::Query& qAcerto) {
    // True only while the base window's call runs. DBEdit2Exit and SpeedButton4Click use it to
    // take the only free lot by themselves, which must not happen when an existing settlement is
    // opened. The guard clears it even when the call ends in an exception.
    novo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{novo_};
    TF_DetailGrid5::NovoRegistro(qAcerto);
}

void TF_ItemFaturamentoDetalhe::AlteraRegistro(db::Query& qAcerto) {
    novo_ = false;
    TF_DetailGrid5::AlteraRegistro(qAcerto);
}

QString TF_ItemFaturamentoDetalhe::UFPropriedade(double idPropriedade) {
    // Leaves Q_Estado open on the property besides returning its state, and some callers ignore
    // the result. A property that is not found gives an empty text.
    reabre(*Q_Estado, {{"ID_PROPRIEDADE_RURAL", idPropriedade}});
    return Q_Estado->isEmpty() ? QString() : Q_Estado->fieldByName("UF").asString();
}

// The ICMS rate of the calculation's result: that of the first producer note of the order (linked to the
// settlement for a property in another state).
double TF_ItemFaturamentoDetalhe::AliquotaIcmsForaEstado() {
    // An id of 0 lifts the link condition, so the order's first note answers even before the
    // settlement exists. With no note at all the rate is 0.
    return num(conexao().scalar(
        "SELECT ALIQUOTA_ICMS FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O AND (ID_ACERTO = :A OR "
        ":A = 0) ORDER BY ID_NOTA_FISCAL_PRODUTOR",
        {{"O", doc_.ordemAtual()}, {"A", idAcerto()}}));
}

double TF_ItemFaturamentoDetalhe::AliquotaIcmsCalculo() {
    // Takes the order's first note whether or not it is linked to this settlement, unlike the
    // method above.
    return num(conexao().scalar(
        "SELECT ALIQUOTA_ICMS FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_NOTA_FISCAL_PRODUTOR",
        {{"O", doc_.ordemAtual()}}));
}

// Posts an occurrence still being typed. This runs the full check and storing in
// Q_OcorrenciaAcertoBeforePost, so the call can end in a message and an abort.
void TF_ItemFaturamentoDetalhe::PostaOcorrencias() {
    if (Q_OcorrenciaAcerto->state() == db::DataSetState::Edit || Q_OcorrenciaAcerto->state() == db::DataSetState::Insert)
        Q_OcorrenciaAcerto->post();
}

// Reads the payment lines again for the same note and returns to the line that was current. If
// that line is gone, the query stays where it opened.
void TF_ItemFaturamentoDetalhe::ReabreFormasPagamento() {
    if (!Q_FormaPagamento->active()) return;
    const QVariant atual = Q_FormaPagamento->isEmpty() ? QVariant() : Q_FormaPagamento->fieldByName("ID_ACERTO_FORMA_PAGAMENTO").value();
    Q_FormaPagamento->close();
    Q_FormaPagamento->open();
    if (atual.isValid() && !atual.isNull()) Q_FormaPagamento->locate("ID_ACERTO_FORMA_PAGAMENTO", atual);
}

IItemFaturamentoDetalhe::NotasTerceiros TF_ItemFaturamentoDetalhe::NotasPessoaJuridica() {
    NotasTerceiros n;
    n.nota = Edit1->text();
    n.especie = Edit2->text();
    n.serie = Edit3->text();
    // A total of zero becomes an empty text, so "not informed" can be told from an amount. Other
    // values get a decimal point and two places: 1234.5 becomes "1234.50".
    n.totalNota = NumEdit1->value() != 0 ? QString::number(NumEdit1->value(), 'f', 2) : QString();
    n.totalComplemento = NumEdit2->value() != 0 ? QString::number(NumEdit2->value(), 'f', 2) : QString();
    n.complemento = CheckBox2->isChecked();
    n.notaComplemento = Edit4->text();
    n.especieComplemento = Edit5->text();
    n.serieComplemento = Edit6->text();
    return n;
}

// Sets the third-party note fields for one of three cases: not used, so cleared and locked;
// already recorded, so shown and locked; or still to be typed, so open.
void TF_ItemFaturamentoDetalhe::exibeNotaPessoaJuridica() {
    db::Query& s = acerto();
    for (ui::Edit* e : {Edit4, Edit5, Edit6}) {
        e->setEnabled(false);
        e->clear();
    }
    const QList<QWidget*> nota{Edit1, Edit2, Edit3, CheckBox2, NumEdit1};
    // Without third-party notes the values are cleared as well as locked, since
    // NotasPessoaJuridica would otherwise still hand them to the document.
    if (!doc_.CheckBox1->isChecked()) {
        for (QWidget* w : nota) w->setEnabled(false);
        CheckBox2->setChecked(false);
        for (ui::Edit* e : {Edit1, Edit2, Edit3}) e->clear();
        NumEdit1->setValue(0);
        NumEdit2->setValue(0);
        return;
    }
    // Once the incoming note exists the fields only show it. The total is that of all the
    // settlement's legal-person notes, and the complement fields are filled only when there is a
    // complement note.
    if (s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1 && s.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() > 0) {
        for (QWidget* w : nota) w->setEnabled(false);
        Edit1->setText(s.fieldByName("NOTA_ENTRADA").asString());
        Edit2->setText(s.fieldByName("ESPECIE_NOTA_ENTRADA").asString());
        Edit3->setText(s.fieldByName("SERIE_NOTA_ENTRADA").asString());
        NumEdit1->setValue(doc_.TotalNotasPessoaJuridica(idAcerto()));
        const bool complemento = s.fieldByName("SEQUENCIAL_NOTA_COMPLEMENTO").asFloat() > 0;
        CheckBox2->setChecked(complemento);
        if (complemento) {
            Edit4->setText(s.fieldByName("NOTA_ENTRADA_COMPLEMENTO").asString());
            Edit5->setText(s.fieldByName("ESPECIE_NOTA_COMPLEMENTO").asString());
            Edit6->setText(s.fieldByName("SERIE_NOTA_COMPLEMENTO").asString());
            NumEdit2->setValue(s.fieldByName("VALOR_TOTAL_NOTA_COMPLEMENTO").asFloat());
        }
        return;
    }
    for (QWidget* w : nota) w->setEnabled(true);
}

// The complement's number, species and series can be typed only while the box is ticked and no
// complement note has been recorded.
void TF_ItemFaturamentoDetalhe::habilitaNotaComplemento() {
    const bool livre = CheckBox2->isChecked() && acerto().fieldByName("SEQUENCIAL_NOTA_COMPLEMENTO").asFloat() <= 0;
    for (ui::Edit* e : {Edit4, Edit5, Edit6}) e->setEnabled(livre);
}

// Returns the selected note's incoming note, with 0 for none. LoteAbatidoAtual below follows the
// same convention, so callers test for 0 rather than for an open query.
double TF_ItemFaturamentoDetalhe::NotaEntradaAtual() {
    return Q_AcertoNotaFiscal->active() && !Q_AcertoNotaFiscal->isEmpty()
               ? Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat()
               : 0;
}

double TF_ItemFaturamentoDetalhe::LoteAbatidoAtual() {
    return Q_LotesAbatidos->active() && !Q_LotesAbatidos->isEmpty() ? Q_LotesAbatidos->fieldByName("ID_LOTE_ABATE").asFloat() : 0;
}

// --- Showing and closing ---------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    try {
        db::Query& s = acerto();
        db::Connection& c = conexao();
        // Cleared first: if loading fails halfway, FormClose must not take a settlement whose lots
        // were not read for one that has lost them.
        lotesNaAbertura = false;
        const bool pj = s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
        const double ordem = doc_.ordemAtual();
        // The settlement's own choice, or "SD" when it has none, is passed so that it stays in the
        // list whatever the company's options say. The combo has to reload its list because the
        // query was reopened.
        reabre(*Q_DevolucaoFinanceiraDefault,
               {{"CODIGO_EMPRESA", empresa()},
                {"CODIGO", s.fieldByName("DEVOLUCAO_FINANCEIRA").isNull() ? QVariant("SD") : s.fieldByName("DEVOLUCAO_FINANCEIRA").value()}});
        cmbDevolucaoFinanceiraDefault->reloadList();
        // The rule is the same as in casoFinanceiro: shown for a legal person, or when the company
        // adds returns to the incoming note.
        PanelFinanceiro->setVisible(
            pj || num(c.scalar("SELECT SOMA_DEVOLUCAO_NOTA_ENTRADA FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                               {{"E", empresa()}})) == 1);
        // TFSA button: offered only when the company uses it; its caption follows the note's discount.
        const bool tfsa = c.scalar("SELECT KORVA_PEC.PKG_ACERTO.TFSA_UTILIZA(:O) FROM DUAL", {{"O", ordem}}).toInt() == 1;
        B_CalcularTFSA->setVisible(tfsa);
        if (tfsa) {
            reabre(*Q_NotaEntrada, {{"sequencial_nota_entrada", s.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
            const bool descontado = !Q_NotaEntrada->isEmpty() && Q_NotaEntrada->fieldByName("DESCONTO_TFSA").asFloat() > 0;
            // The caption also serves as the state of the button: B_CalcularTFSAClick reads it to
            // decide between calculating and undoing.
            B_CalcularTFSA->setCaption(descontado ? "Desfazer &TFSA" : "Calcular &TFSA");
        }
        reabre(*Q_ContaLotesAbatidos, {{"ID_ACERTO", idAcerto()}});
        doc_.conta_lotes = Q_ContaLotesAbatidos->fieldByName("QTDE").asFloat();
        gravouJustificativa = false;
        // The company's shortcut opens "Atalhos", unless it is the window's own Ctrl+F12.
        if (F_FaturamentoEntrada) {
            const QKeyCombination funcao = F_FaturamentoEntrada->atalhoFuncao();
            Atalhos1->setShortCut(funcao == QKeyCombination(Qt::ControlModifier, Qt::Key_F12) ? QKeyCombination() : funcao);
        }
        reabreNotas();
        reabre(*Q_NotaFiscalProdutor, {{"id_acerto", idAcerto()}});
        reabre(*Q_Devolucao, {{"ID_ACERTO", idAcerto()}});
        AtivaQuery();
        TabDocumentos->setTabVisible(!pj);
        const bool lotes = !Q_LotesAbatidos->isEmpty();
        SpeedButton4->setEnabled(lotes);
        SpeedButton6->setEnabled(lotes);
        // A closed settlement, or one with SITUACAO 'C', is shown with its buttons disabled. A row
        // still being inserted counts as open whatever its ENCERRADO holds.
        const bool editavel = (s.fieldByName("ENCERRADO").asInteger() != 1 || s.state() == db::DataSetState::Insert) &&
                              s.fieldByName("SITUACAO").asString() != QLatin1String("C");
        HabilitaBotoes(editavel);
        // Comes after HabilitaBotoes, which also sets this button and would let it be used without
        // lots.
        B_CalcularTFSA->setEnabled(editavel && lotes);
        PageControl1->setActivePage(TabPagamento);
        if (F_FaturamentoEntrada && F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos) {
            auto* a = F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos;
            a->SpeedButton2->setEnabled(true);
            a->SpeedButton3->setEnabled(true);
            a->SpeedButton4->setEnabled(false);
            a->SpeedButton5->setEnabled(false);
        }
        exibeNotaPessoaJuridica();
        lblAliquotaFunrural->setCaption(QString::number(doc_.BuscaAliquotaFunrural()));
        if (s.state() == db::DataSetState::Insert) doc_.exclusao = 0;
        reabre(*Q_Entidade, {{"CODIGO_ENTIDADE", s.fieldByName("CODIGO_ENTIDADE").value()}});
        // A staged payable always comes off; a purchase advance when it is deducted at the final settlement.
        PreparaTempAdiantamentos();
        // Reads what PreparaTempAdiantamentos has just staged, so the order of the two matters.
        // With nothing staged the result is 0, and SpeedButton4Click then tells the calculation
        // not to deduct.
        deduz_adiantamento = num(c.scalar(
            "SELECT CASE WHEN T.TIPO = 'FINANCEIRO' THEN 1 ELSE NVL(AD.DEDUZ_ACERTO_FINAL, 0) END FROM "
            "KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T LEFT JOIN KORVA_PEC.ADIANTAMENTO_COMPRA_GADO AD ON "
            "AD.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO WHERE T.ID_ORDEM_COMPRA_GADO = :O",
            {{"O", ordem}}));
        if (s.state() == db::DataSetState::Insert) {
            // One rancher and one property with producer notes in the order are proposed; the only free lot follows.
            reabre(*Q_ContaEntidade, {{"id_ordem_compra_gado", ordem}, {"id_tipo_entidade", tipoProprietario()}});
            // Exactly one owner is filled in without asking; with two or more the field is left
            // for the clerk. DBEdit1Exit is called by hand because setting the field does not
            // leave it.
            if (!Q_ContaEntidade->isEmpty() && Q_ContaEntidade->fieldByName("QTDE").asInteger() == 1) {
                s.fieldByName("CODIGO_ENTIDADE").setValue(Q_ContaEntidade->fieldByName("CODIGO_ENTIDADE").value());
                DBEdit1Exit();
            }
            // Opened again because the code may just have been filled in; the property count below
            // and DBEdit2Exit both take the rancher's id from this query.
            reabre(*Q_Entidade, {{"CODIGO_ENTIDADE", s.fieldByName("CODIGO_ENTIDADE").value()}});
            reabre(*Q_ContaPropriedade, {{"id_entidade", Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName("ID_ENTIDADE").value()},
                                         {"id_ordem_compra_gado", ordem}});
            if (!Q_ContaPropriedade->isEmpty() && Q_ContaPropriedade->fieldByName("QTDE").asInteger() == 1) {
                s.fieldByName("ID_PROPRIEDADE_RURAL").setValue(Q_ContaPropriedade->fieldByName("ID_PROPRIEDADE_RURAL").value());
                // The property's producer notes are linked first. DBEdit2Exit may go straight on
                // to add the only lot, and while the documents tab is shown it requires linked
                // notes for that.
                if (!pj) VinculaNotaFiscalProdutor(s.fieldByName("ID_PROPRIEDADE_RURAL").asFloat(), 0, idAcerto(), ordem);
                TabLotes->setTabVisible(true);
                PageControlSuperior->setActivePage(TabLotes);
                DBEdit2Exit();
            }
        } else {
            // An existing settlement hands its stored deductions to the document, and the lot
            // buttons pass them to the calculation from there.
            doc_.desconto_pf = s.fieldByName("VALOR_DESPESAS").asFloat();
            doc_.adiantamento = s.fieldByName("VALOR_ADIANTAMENTO").asFloat();
        }
        UFPropriedade(acerto().fieldByName("ID_PROPRIEDADE_RURAL").asFloat());
        GroupBoxNotas->setVisible(acerto().fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1);
        // Taken after the automatic inclusion above, so a new settlement that got its lot on
        // opening counts as having had one. FormClose deletes the settlement if it had lots here
        // and ends without any.
        lotesNaAbertura = !Q_LotesAbatidos->isEmpty();
        // A category without its own setting counts as 1, so payables are generated unless the
        // company has switched them off for that category.
        geraFinanceiro = [&] {
            const QVariant g = c.scalar("SELECT GERA_FINANCEIRO FROM KORVA_PEC.PARAMETROS_NATUREZA_OPERACAO WHERE "
                                        "CODIGO_EMPRESA = :E AND SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                                        {{"E", empresa()}, {"C", doc_.categoriaEntrada()}});
            return g.isNull() || !g.isValid() ? 1 : g.toInt();
        }();
        PanelSemFinanceiro->setVisible(geraFinanceiro != 1);
        // An operation that generates no payables leaves the four lower tabs visible but disabled,
        // with the panel saying why.
        for (ui::TabSheet* t : {TabPagamento, TabAdiantamentos, TabOcorrencias, TabDevolucoes}) t->setEnabled(geraFinanceiro == 1);
        habilitaTxtTotais();
        const db::ResultSet par = c.select(
            "SELECT NVL(ATIVA_ALCADA_COMPRA, 0), NVL(ATIVA_VALIDACAO_PAGAMENTO_OC, 0) FROM KORVA_PEC.PARAMETROS WHERE "
            "CODIGO_EMPRESA = :E",
            {{"E", empresa()}});
        // Kept in a member because DBGrid2DrawColumnCell needs it for the cells it paints, where a
        // query would be out of place.
        alcadaCompra_ = par.rows.isEmpty() ? 0 : par.rows[0].value(0).toInt();
        const bool alcada = alcadaCompra_ == 1;
        btnDisponibilidadeCaixa->setVisible(alcada);
        const bool validacao = !par.rows.isEmpty() && par.rows[0].value(1).toInt() == 1;
        // The cash columns belong to the purchase limit control and the bank data columns to the
        // payment validation; each pair shows only where the company uses that control.
        for (const char* campo : {"CAIXA_DISPONIVEL", "STATUS_CX"}) DBGrid2->setColumnVisible(DBGrid2->columnOfField(campo), alcada);
        for (const char* campo : {"FORMA_PAGAMENTO", "DADOS_PAGAMENTO"})
            DBGrid2->setColumnVisible(DBGrid2->columnOfField(campo), validacao);
        // The grid accepts input only under payment validation, whose bank data is picked inside
        // its cells; elsewhere lines change through the editor alone.
        DBGrid2->setReadOnly(!validacao);
        ajustaColunasPagamento();
        // Must come last: it shares out the width among the columns that ended up visible and
        // replaces the fixed widths set by the call before.
        AjustaColunasGrid(DBGrid2);
        const bool ressarcimento =
            !F_FaturamentoEntrada ||
            F_FaturamentoEntrada->Q_Parametros->fieldByName("RESSARCIMENTO_AUTOMATICO").asString() != QLatin1String("N");
        DBGrid3->setColumnVisible(DBGrid3->columnOfField("VALOR_RESSARCIMENTO"), ressarcimento);
    } catch (const ui::Abort&) {
        // An abort is a refusal the clerk has already been told about, so it passes on untouched.
        // Other failures are shown here and the window stays.
        throw;
    } catch (const std::exception& e) {
        ui::showMessage("Erro ao carregar a Tela. Erro:" + ui::exceptionText(e), ui::MessageKind::Information);
    }
}

// The payment grid lists the lines of the selected note (the settlement's own note when none is listed): the
// check against the order's forms counts those lines.
bool TF_ItemFaturamentoDetalhe::formasDivergentes() {
    // Without payment lines there is nothing to compare, so a settlement whose payments are not
    // entered yet can still be left.
    if (!Q_FormaPagamento->active() || Q_FormaPagamento->isEmpty()) return false;
    const double nota = NotaEntradaAtual() != 0 ? NotaEntradaAtual() : acerto().fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    return calculo::FormaPagamentoDivergeOrdemCompra(conexao(), doc_.ordemAtual(), idAcerto(), nota);
}

// Leaving is held back while the payment forms differ from those of the purchase order. The
// handler simply returns, so the window stays as it was.
void TF_ItemFaturamentoDetalhe::B_SairClick() {
    if (formasDivergentes()) {
        ui::showMessage("Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra.",
                        ui::MessageKind::Information);
        return;
    }
    closeForm();
}

void TF_ItemFaturamentoDetalhe::B_NovoClick() {
    // The payment forms are checked before the base window acts, because its action starts a new
    // settlement; B_GravaClick does the same before saving.
    recusaFormasDivergentes();
    TF_DetailGrid5::B_NovoClick();
}

void TF_ItemFaturamentoDetalhe::B_GravaClick() {
    recusaFormasDivergentes();
    TF_DetailGrid5::B_GravaClick();
}

// The same check as on leaving, but it aborts, so that the new and save actions stop before
// reaching the base window.
void TF_ItemFaturamentoDetalhe::recusaFormasDivergentes() {
    if (formasDivergentes()) {
        ui::showMessage("Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra.", ui::MessageKind::Error);
        ui::silentAbort();
    }
}

void TF_ItemFaturamentoDetalhe::FormCloseQuery(bool& canClose) {
    db::Query& s = acerto();
    // Without a settlement row there is nothing to check, and canClose keeps the value it came
    // with.
    if (!s.active() || (s.isEmpty() && s.state() != db::DataSetState::Insert)) return;
    db::Connection& c = conexao();
    const double id = idAcerto();
    const double bruto = s.fieldByName("VALOR_BRUTO").asFloat();
    if (s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1) {
        const double notas = doc_.TotalNotasPessoaJuridica(id);
        // Compared only when the legal-person notes exceed the settlement's gross value, the case
        // where a return has to make up the difference.
        if (bruto > 0 && bruto < notas) {
            const double devolvido = doc_.ValorDevolucaoAcerto(id);
            const double funrural = calculo::ValorFunruralAcerto(c, empresa(), id);
            const double esperado = calculo::Redonda(notas - devolvido, 2);
            const double achado = calculo::Redonda(bruto + funrural + calculo::ValorFundeinfraAcerto(c, empresa(), id), 2);
            // Both sides are rounded to cents first, so tiny fractions do not count as a
            // difference. With notes of 10,000, gross 8,850, Funrural 150 and no Fundeinfra, a
            // return of 1,000 gives 9,000 on both sides and passes. A return of 900 gives 9,100
            // against 9,000 and keeps the window open.
            if (esperado != achado) {
                const QLocale br(QLocale::Portuguese, QLocale::Brazil);
                auto fmt = [&](double v) { return br.toString(v, 'f', 2); };
                ui::showMessage("Atenção!\rValor da Devolução Divergente!\r\rValor NF Pessoa Jurídica(+): " + fmt(notas) +
                                    "\rValor Bruto do Acerto(-):" + fmt(bruto + funrural) + "\rValor Devolvido(-): " +
                                    fmt(devolvido) + "\rValor Divergente:" + fmt(notas - devolvido - bruto - funrural) +
                                    "\r\rPor favor ajuste o valor da Devolução.",
                                ui::MessageKind::Warning, QStringLiteral("Atenção"));
                canClose = false;
                editaAcerto();
                return;
            }
        }
    }
    canClose = doc_.ValidaValorTitulosPagar(id, true);
    // The note's entry date limits which advances count as pending; until there is one, the
    // settlement's own date is used.
    const QVariant entrada = s.fieldByName("DATA_ENTRADA").isNull() ? s.fieldByName("DATA").value() : s.fieldByName("DATA_ENTRADA").value();
    // The names are those used inside SqlAdiantamentosDisponiveis, plus DATA_ENTRADA from the text
    // around it, so a parameter added there needs its value here.
    reabre(*Q_VerificaAdiantamento,
           {{"ORDEM", doc_.ordemAtual()},
            {"CODIGO_EMPRESA", empresa()},
            {"CODIGO_FORNECEDOR", F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemCampo("Código Pecuarista") : QVariant()},
            {"EXIBIR_SOMENTE_ADIANTAMENTO_OC", 0},
            {"DATA_ENTRADA", entrada}});
    // The clerk is asked about pending advances only when there is still something to pay and the
    // settlement is open, since only then could an advance be deducted.
    if (!Q_VerificaAdiantamento->isEmpty() && s.fieldByName("VALOR_LIQUIDO").asFloat() > 0 &&
        s.fieldByName("ENCERRADO").asInteger() != 1) {
        if (ui::ask("Atenção!\r\nExistem adiantamentos pendentes que não foram incluídos no acerto. Deseja continuar?",
                    ui::Buttons::YesNo, ui::mrNone, "Atenção!", ui::MessageKind::Confirmation) == ui::mrYes) {
            TF_ItemFaturamentoDetalheJustificativaAdiantamento j(this, id);
            j.showModal();
            gravouJustificativa = j.gravouJustificativa;
            // A recorded justification answers the question only: without one, or after a failed payables
            // check, the window stays open.
            canClose = canClose && gravouJustificativa;
        } else {
            // Declining keeps the window open with the settlement back in edit, ready for the
            // advances to be included.
            canClose = false;
            editaAcerto();
        }
    }
}

void TF_ItemFaturamentoDetalhe::FormClose() {
    // The document outlives this window, so the amounts of this settlement are cleared before
    // another one is opened.
    doc_.adiantamento = 0;
    doc_.adiantamento_compra = 0;
    // What is still being typed is posted before the lots are reread, because posting a return or
    // an occurrence writes to the database and rereads the settlement.
    PostaOcorrencias();
    if (Q_Devolucao->state() == db::DataSetState::Edit || Q_Devolucao->state() == db::DataSetState::Insert) Q_Devolucao->post();
    // The lots are read again so that the test below sees what is stored. A settlement that
    // already had no lots when it was opened is left alone.
    AtivaQuery();
    // A settlement left without lots goes through the document's deletion.
    if (lotesNaAbertura && Q_LotesAbatidos->isEmpty()) doc_.SpeedButton6->click();
}

void TF_ItemFaturamentoDetalhe::Atalhos1Click() {
    // The guard rereads the settlements however the login ends, whether refused, cancelled or
    // accepted.
    struct Reabre {
        TF_FaturamentoDetalhe& d;
        ~Reabre() { d.AtivaQueryAcerto(); }
    } reabreAcerto{doc_};
    TF_LoginFaturamento login(this);
    login.showModal();
    if (login.conectou != 1 || !F_FaturamentoEntrada || !F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos) return;
    auto* a = F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos;
    // The user who has just logged in is handed to the shortcuts window, which need not be the one
    // who opened the program.
    a->usuarioAutorizado = login.current_user;
    a->SpeedButton2->setEnabled(true);
    a->SpeedButton3->setEnabled(true);
    a->SpeedButton4->setEnabled(false);
    a->SpeedButton5->setEnabled(false);
    a->show();
}

void TF_ItemFaturamentoDetalhe::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // Ctrl must be the only modifier held. The key is consumed, and each press switches the button
    // between shown and hidden.
    if (key != Qt::Key_F12 || shift != Qt::ControlModifier) return;
    key = 0;
    const bool mostra = !btnFundepec->isVisible();
    btnFundepec->setVisible(mostra);
    btnFundepec->setEnabled(mostra);
}

// --- Header ------------------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::DBEdit1Exit() {
    db::Query& s = acerto();
    const QVariant codigo = s.fieldByName("CODIGO_ENTIDADE").value();
    // An empty or zero code leaves the name as it is instead of looking up nothing.
    if (num(codigo) == 0) return;
    s.fieldByName("PROPRIETARIO").setValue(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", codigo));
}

void TF_ItemFaturamentoDetalhe::DBEdit2Exit() {
    db::Query& s = acerto();
    const QVariant propriedade = s.fieldByName("ID_PROPRIEDADE_RURAL").value();
    // Without a property none of what follows makes sense, so the lot buttons are not enabled and
    // no note is linked.
    if (num(propriedade) == 0) return;
    s.fieldByName("DESCRICAO").setValue(BuscaValor("KORVA_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", propriedade));
    SpeedButton4->setEnabled(true);
    SpeedButton6->setEnabled(true);
    const double ordem = doc_.ordemAtual();
    const bool pj = s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    // Uses the rancher already loaded in Q_Entidade, which FormShow and the property look-up open
    // beforehand; without one, id 0 is searched.
    reabre(*Q_ContaPropriedade, {{"id_entidade", Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName("ID_ENTIDADE").value()},
                                 {"id_ordem_compra_gado", ordem}});
    // With a single property FormShow has linked the notes already. With several, the notes can be
    // linked only now that the clerk has chosen one. A legal person's settlement does not use
    // producer notes.
    if (!Q_ContaPropriedade->isEmpty() && Q_ContaPropriedade->fieldByName("QTDE").asInteger() > 1 && !pj)
        VinculaNotaFiscalProdutor(num(propriedade), 0, idAcerto(), ordem);
    UFPropriedade(num(propriedade));
    // The lot is added automatically only while a new settlement is being created; in an existing
    // one a change of property stops here.
    if (!novo_) return;
    reabre(*Q_ContaLotes, {{"ID_PROPRIEDADE_RURAL", propriedade}, {"ID_ORDEM_COMPRA_GADO", ordem}});
    // Read after the linking above, which reopens this query, so notes linked a moment ago count.
    const bool notasLigadas = !Q_NotaFiscalProdutor->isEmpty();
    if (!Q_ContaLotes->isEmpty() && Q_ContaLotes->fieldByName("QTDE").asInteger() == 1 && !doc_.CheckBox1->isChecked() &&
        (!TabDocumentos->tabVisible() || notasLigadas))
        SpeedButton4Click();
}

// The owners' entity type is the one registered with code 5, whatever its id.
double TF_ItemFaturamentoDetalhe::tipoProprietario() {
    // The id is looked up through the code on each call. If the type is not registered the result
    // is 0.
    reabre(*Q_TipoEntidade, {{"CODIGO_TIPO_POPRIETARIO", 5}});
    return Q_TipoEntidade->isEmpty() ? 0 : Q_TipoEntidade->fieldByName("ID_TIPO_ENTIDADE").asFloat();
}

void TF_ItemFaturamentoDetalhe::btnPesquisaPecuaristaClick() {
    TF_PesquisaGlobal5 dlg;
    // QString fills the lowest number first, so the order goes into %1 and the entity type into %2
    // although %2 comes first in the text. The conversion to whole numbers matters: a double such
    // as 1234567 would be written as 1.23457e+06.
    const QVariant v = dlg.Open(
        QString("SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ FROM KORVA_VEN.ENTIDADE E, "
                "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND "
                "R.ID_TIPO_ENTIDADE = %2 AND N.ID_ENTIDADE = E.ID_ENTIDADE AND N.ID_ORDEM_COMPRA_GADO = %1 /*PRG# 3331*/")
            .arg(qint64(doc_.ordemAtual()))
            .arg(qint64(tipoProprietario())),
        1, 3, 2, pgWordSearch);
    // A look-up closed without a choice leaves the header as it was.
    if (v.isNull() || !v.isValid()) return;
    acerto().fieldByName("CODIGO_ENTIDADE").setValue(v);
    DBEdit1Exit();
}

void TF_ItemFaturamentoDetalhe::btnPesquisaPropriedadeClick() {
    // The rancher's id is read again from the code now in the header, so the properties offered
    // belong to the rancher shown. If the code is unknown, id 0 is searched.
    reabre(*Q_Entidade, {{"CODIGO_ENTIDADE", acerto().fieldByName("CODIGO_ENTIDADE").value()}});
    const qint64 entidade = Q_Entidade->isEmpty() ? 0 : qint64(Q_Entidade->fieldByName("ID_ENTIDADE").asFloat());
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(
        QString("SELECT DISTINCT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\", "
                "P.INSCRICAO_ESTADUAL \"CNPJ\", P.ENDERECO \"Endereço\", P.TELEFONE \"Telefone\" FROM "
                "KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE P.ID_ENTIDADE = %1 AND "
                "N.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL AND N.ID_ORDEM_COMPRA_GADO = %2 /*PRG# 3331*/")
            .arg(entidade)
            .arg(qint64(doc_.ordemAtual())),
        1, 2, 2, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    acerto().fieldByName("ID_PROPRIEDADE_RURAL").setValue(v);
    DBEdit2Exit();
}

// --- Producer notes ----------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::VinculaNotaFiscalProdutor(double idPropriedade, double idNotaFiscalProdutor, double idAcerto,
                                                          double idOrdem) {
    db::Query& s = acerto();
    // Links the property's producer notes of this order to the settlement: one note when its id is
    // given, all of them when it is 0. A settlement not yet saved is saved first and then put back
    // in edit.
    if (s.state() == db::DataSetState::Insert) {
        // The settlement row is saved first, so that the notes have a settlement to point to.
        doc_.situacao_acerto = "NFP";
        Grava();
        editaAcerto();
    }
    const db::ResultSet notas = conexao().select(
        "SELECT ID_NOTA_FISCAL_PRODUTOR FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O AND "
        "ID_PROPRIEDADE_RURAL = :P AND (:N = 0 OR ID_NOTA_FISCAL_PRODUTOR = :N)",
        {{"O", idOrdem}, {"P", idPropriedade}, {"N", idNotaFiscalProdutor}});
    for (const auto& n : notas.rows)
        conexao().execute("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = :A WHERE ID_NOTA_FISCAL_PRODUTOR = :N",
                          {{"A", idAcerto}, {"N", n.value(0)}});
    // The list is read again for the settlement just linked, because DBEdit2Exit and the lot
    // button ask this query or the database whether notes are there.
    reabre(*Q_NotaFiscalProdutor, {{"id_acerto", idAcerto}});
}

// The link button: one producer note of the order, the property and the rancher, chosen in the lookup.
void TF_ItemFaturamentoDetalhe::SpeedButton18Click() {
    if (VerificaAcertoEncerrado()) ui::silentAbort();
    db::Query& s = acerto();
    // The lots are reread before they are tested. Once a natural person's settlement holds lots
    // its producer notes are fixed, because the lots were added on the strength of them.
    AtivaQuery();
    if (s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() != 1 && !Q_LotesAbatidos->isEmpty())
        para("Operação não permitida! \rExistem Lotes Abatidos para este acerto!", TabLotes);
    const double propriedade = s.fieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    UFPropriedade(propriedade);
    reabre(*Q_Entidade, {{"CODIGO_ENTIDADE", s.fieldByName("CODIGO_ENTIDADE").value()}});
    const qint64 entidade = Q_Entidade->isEmpty() ? 0 : qint64(Q_Entidade->fieldByName("ID_ENTIDADE").asFloat());
    // The keys are numbers of this settlement, written into the lookup's text as numbers only.
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(
        QString("SELECT NUMERO_NOTA_FISCAL_PRODUTOR \"Nota\", SERIE \"Série\", DATA_EMISSAO \"Data Emissão\", BASE_CALCULO_ICMS "
                "\"Base ICMS\", ALIQUOTA_ICMS \"Aliquota ICMS\", VALOR_ICMS \"Valor ICMS\", VALOR_TOTAL \"valor Total\", "
                "ID_NOTA_FISCAL_PRODUTOR \"Chave\" FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = %1 AND "
                "ID_PROPRIEDADE_RURAL = %2 AND ID_ENTIDADE = %3 /*PRG# 3331*/")
            .arg(qint64(doc_.ordemAtual()))
            .arg(qint64(propriedade))
            .arg(entidade),
        8, 1, 2, pgWordSearch);
    // Both a cancelled look-up and a zero key mean that nothing was chosen. The check is
    // essential, since a note id of 0 would make VinculaNotaFiscalProdutor link all the property's
    // notes.
    if (num(v) == 0) return;
    VinculaNotaFiscalProdutor(propriedade, num(v), idAcerto(), doc_.ordemAtual());
}

// The unlink button: the current producer note leaves the settlement while no lot is in it.
void TF_ItemFaturamentoDetalhe::SpeedButton20Click() {
    if (!SpeedButton20->isEnabled()) return;
    if (VerificaAcertoEncerrado()) ui::silentAbort();
    AtivaQuery();
    if (acerto().fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() != 1 && !Q_LotesAbatidos->isEmpty())
        para("Operação não permitida! \rExistem Lotes abatidos para este acerto.", TabLotes);
    // Unlinking only clears the note's settlement; the note itself stays in the order and can be
    // linked again.
    if (!Q_NotaFiscalProdutor->active() || Q_NotaFiscalProdutor->isEmpty()) return;
    conexao().execute("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL WHERE ID_NOTA_FISCAL_PRODUTOR = :N",
                      {{"N", Q_NotaFiscalProdutor->fieldByName("ID_NOTA_FISCAL_PRODUTOR").value()}});
    reabre(*Q_NotaFiscalProdutor, {{"id_acerto", idAcerto()}});
}

// --- Lots ---------------------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton4Click() {
    // Adds one lot to the settlement. It makes sure of the producer notes, refuses when notes or
    // advances stand in the way, takes the only free lot or asks for one, lets
    // calculo::adicionaLote do the work in a transaction, and then rereads everything and
    // recalculates the contributions.
    db::Connection& c = conexao();
    db::Query& s = acerto();
    if (VerificaAcertoEncerrado()) ui::silentAbort();
    const bool pj = s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    const double ordem = doc_.ordemAtual();
    const double propriedade = s.fieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    // Asked of the database on each call, because the linking in between changes the answer.
    auto semNotasProdutor = [&] {
        return c.scalar("SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ACERTO = :A", {{"A", idAcerto()}}).toInt() == 0;
    };
    // The property's notes are linked here if that has not been done yet; the action is refused
    // only when the property turns out to have none.
    if (!pj && semNotasProdutor()) {
        VinculaNotaFiscalProdutor(propriedade, 0, idAcerto(), ordem);
        if (semNotasProdutor()) para("Operação não permitida! \rInforme as notas ficais do produtor", TabDocumentos);
    }
    if (s.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() <= 0) {
        // A note given to the settlement meanwhile is taken up before anything is computed.
        if (num(c.scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto()}})) > 0)
            releAcerto();
        // Checked again because the reread may have brought the note; 'N' is set only if there is
        // still none.
        if (s.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() <= 0) doc_.situacao_acerto = "N";
    }
    editaAcerto();
    // A legal person's notes were entered against the lots as they stood, so they have to be
    // removed before the lots can change.
    if (pj && c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A", {{"A", idAcerto()}}).toInt() > 0) {
        ui::showMessage("Atenção! Antes de remover/adicionar Lotes no Acerto é preciso excluir as Notas relacionadas no grupo NF "
                        "PJ / NFe.",
                        ui::MessageKind::Warning, QStringLiteral("Atenção"));
        return;
    }
    // The advances grid is reloaded before it is tested, so advances entered since the last
    // reading also block the change.
    reabrePorNota();
    if (!Q_AdiantamentosNotaEntrada->isEmpty()) para(QString::fromUtf8(kMensagemAdiantamentos), TabAdiantamentos);
    DBGrid1->setFocus();

    double lote = 0;
    if (!pj && semNotasProdutor())
        para("Operação não permitida! \r Nota Fiscal do produtor não informada!", TabDocumentos);
    doc_.gerando_acerto = true;
    reabre(*Q_ContaLotes, {{"ID_PROPRIEDADE_RURAL", propriedade}, {"ID_ORDEM_COMPRA_GADO", ordem}});
    // Only a settlement being created, without lots yet and without third-party notes, takes the
    // only free lot unasked. In the other cases the clerk chooses, even from a list of one.
    if (novo_ && Q_LotesAbatidos->isEmpty() && !Q_ContaLotes->isEmpty() && Q_ContaLotes->fieldByName("QTDE").asInteger() == 1 &&
        !doc_.CheckBox1->isChecked()) {
        lote = Q_ContaLotes->fieldByName("ID_LOTE_ABATE").asFloat();
    } else {
        if (CheckBox2->isChecked()) {
            // A complement note is typed before the lot that goes into it is chosen.
            const std::pair<ui::Edit*, const char*> exigidos[] = {
                {Edit4, "O número da nota fiscal de complemento precisa ser informado!"},
                {Edit5, "A espécie da nota fiscal de complemento precisa ser informada!"},
                {Edit6, "A série da nota fiscal de complemento precisa ser informada!"}};
            for (const auto& [edit, mensagem] : exigidos)
                if (edit->text().trimmed().isEmpty()) {
                    // The flag is lowered before the abort, so that the document does not go on
                    // believing a settlement is being generated.
                    doc_.gerando_acerto = false;
                    ui::showMessage(QString::fromUtf8(mensagem), ui::MessageKind::Information);
                    ui::silentAbort();
                }
        }
        TF_PesquisaGlobal5 dlg;
        // The list also shows lots that are not released, marked "NÃO", so the clerk can see why
        // one is missing. Choosing such a lot is refused below.
        const QVariant v = dlg.Open(
            QString("SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE \"Lote\", L.DATA \"Data Abate\", SUBSTR(KORVA_PEC.PKG_ESPECIE_GADO."
                    "ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 20) \"Especie\", (SELECT SUM(P.QUANTIDADE) "
                    "FROM KORVA_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND P.TIPO_PESO = %1) "
                    "\"Quantidade\", DECODE(L.DATA_LIBERACAO_FAT, NULL, 'NÃO', 'SIM') \"Liberado Fat.\" FROM "
                    "KORVA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = %2 AND NOT EXISTS (SELECT 1 FROM "
                    "KORVA_PEC.ACERTO_LOTE X, KORVA_PEC.ACERTO A WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = "
                    "X.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0) /*PRG# 3331*/")
                .arg(kTipoPesoOrdem)
                .arg(qint64(ordem)),
            1, 4, 1, pgWordSearch);
        lote = num(v);
    }
    // A lot without a release date is refused whichever way it was picked. A cancelled look-up has
    // lote = 0 and skips both this and the inclusion.
    if (lote != 0 && c.scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).isNull()) {
        doc_.gerando_acerto = false;
        para("O Lote " + QString::number(qint64(lote)) + " não está liberado para faturamento.\rPor favor, verifique a "
             "liberação na respectiva Ordem de Compra.\r\rProcesso Interrompido");
    }
    if (lote != 0) {
        // The settlement row must exist before its values are written and posted.
        if (s.state() == db::DataSetState::Insert) {
            // The row is saved under "NFP", the same mark used when producer notes are linked, and
            // then set to 'N' for the inclusion that follows.
            doc_.situacao_acerto = "NFP";
            Grava();
            doc_.situacao_acerto = "N";
            editaAcerto();
        }
        // All the calculation needs from the window and the document is gathered here, so
        // adicionaLote works on plain values.
        calculo::ContextoAcerto ctx;
        ctx.idAcerto = idAcerto();
        ctx.codigoEmpresa = empresa();
        ctx.codigoEntidade = s.fieldByName("CODIGO_ENTIDADE").asFloat();
        ctx.despesas = doc_.desconto_pf;
        ctx.adiantamento = doc_.adiantamento;
        ctx.adiantamentoCompra = doc_.adiantamento_compra;
        ctx.deduzAdiantamento = deduz_adiantamento != 0;
        ctx.situacaoAcerto = doc_.situacao_acerto;
        ctx.utilizar23 = F_FaturamentoEntrada && F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos &&
                         F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos->CheckBox1->isChecked();
        ctx.notasTerceiros = doc_.CheckBox1->isChecked();
        ctx.categoriaEntrada = doc_.categoriaEntrada();
        reabre(*doc_.Q_SituacaoLote, {{"id_lote_abate", lote}});
        db::Database& base = *db::defaultDatabase();
        // A transaction that is already open is used as it is, and the commit below then ends it
        // together with the earlier work in it.
        if (!base.inTransaction()) base.startTransaction();
        try {
            calculo::adicionaLote(c, ctx, lote);
            if (base.inTransaction()) base.commit();
        } catch (...) {
            // The rollback comes before the reread, so that the window shows the settlement
            // without the lot that failed.
            if (base.inTransaction()) base.rollback();
            doc_.gerando_acerto = false;
            try {
                releAcerto();
                AtivaQuery();
            } catch (...) {
                // The save's own failure is the one reported.
            }
            throw;
        }
        doc_.gerando_acerto = false;
        doc_.conta_lotes += 1;
        doc_.situacao_acerto = "A";
        // The calculation changed the settlement directly in the database; both readings are
        // needed for the lots and the totals to show it.
        AtivaQuery();
        releAcerto();
    }
    doc_.exclusao = 0;
    reabreNotas();
    B_CalcularTFSA->setEnabled(!Q_LotesAbatidos->isEmpty());
    // The contributions are calculated on the settlement's lots, and not here when third-party
    // notes are in use. This part also runs after a cancelled look-up, when it simply refreshes
    // the figures.
    if (!doc_.CheckBox1->isChecked() && !Q_LotesAbatidos->isEmpty()) {
        CalcularFundepec();
        CalcularFundeinfra();
        CalcularFundesa();
    }
    // A settlement that has no way of settling returns yet takes the company's default; a choice
    // already made is kept.
    if (s.fieldByName("DEVOLUCAO_FINANCEIRA").isNull() && F_FaturamentoEntrada) {
        editaAcerto();
        s.fieldByName("DEVOLUCAO_FINANCEIRA").setValue(F_FaturamentoEntrada->parametroMateriais("DEVOLUCAO_FINANCEIRA_DEFAULT"));
    }
    habilitaTxtTotais();
}

// Takes the selected lot out of the settlement. Legal-person notes, advances and returns each
// block it, since they were worked out with that lot included.
void TF_ItemFaturamentoDetalhe::SpeedButton6Click() {
    db::Connection& c = conexao();
    db::Query& s = acerto();
    if (VerificaAcertoEncerrado()) ui::silentAbort();
    if (Q_LotesAbatidos->isEmpty()) return;
    if (s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1 &&
        c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A", {{"A", idAcerto()}}).toInt() > 0) {
        ui::showMessage("Atenção! Antes de remover/adicionar Lotes no Acerto é preciso excluir as Notas relacionadas no grupo NF "
                        "PJ / NFe.",
                        ui::MessageKind::Warning, QStringLiteral("Atenção"));
        return;
    }
    reabrePorNota();
    if (!Q_AdiantamentosNotaEntrada->isEmpty()) para(QString::fromUtf8(kMensagemAdiantamentos), TabAdiantamentos);
    // Returns are read again from the database before they are tested, so a stale grid cannot let
    // the removal through.
    reabre(*Q_Devolucao, {{"ID_ACERTO", idAcerto()}});
    if (!Q_Devolucao->isEmpty())
        para("Operação não Permitida!\rPara Prosseguir Exclua as Devoluções Lançadas neste Acerto.", TabDevolucoes);
    exibeNotaPessoaJuridica();
    // The lot's id is kept now, before the rereadings that follow can move the grid to another
    // lot.
    const double lote = LoteAbatidoAtual();
    calculo::ContextoAcerto ctx;
    ctx.idAcerto = idAcerto();
    ctx.codigoEmpresa = empresa();
    ctx.codigoEntidade = s.fieldByName("CODIGO_ENTIDADE").asFloat();
    ctx.despesas = doc_.desconto_pf;
    ctx.adiantamento = doc_.adiantamento;
    ctx.adiantamentoCompra = doc_.adiantamento_compra;
    ctx.situacaoAcerto = "A";
    ctx.notasTerceiros = doc_.CheckBox1->isChecked();
    ctx.categoriaEntrada = doc_.categoriaEntrada();
    doc_.gerando_acerto = true;
    doc_.exclusao = 1;
    // Both marks are cleared on the way out, also after a failed removal, because the document
    // consults them in later work.
    struct Fim {
        TF_FaturamentoDetalhe& d;
        ~Fim() {
            d.gerando_acerto = false;
            d.exclusao = 0;
        }
    } fim{doc_};
    db::Database& base = *db::defaultDatabase();
    if (!base.inTransaction()) base.startTransaction();
    try {
        calculo::removeLote(c, ctx, lote);
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        // After the rollback the settlement is reread, so the values on screen match a settlement
        // that still has the lot.
        releAcerto();
        throw;
    }
    AtivaQuery();
    releAcerto();
    reabreNotas();
    // What the legal-person notes leave to a complement note.
    NumEdit2->setValue(std::max(0.0, s.fieldByName("VALOR_BRUTO").asFloat() - doc_.TotalNotasPessoaJuridica(idAcerto()) +
                                         doc_.ValorDevolucaoAcerto(idAcerto())));
    DesfazerFundepec();
    DesfazerFundeinfra();
    DesfazerFundesa();
    habilitaTxtTotais();
}

// The advance and occurrence columns show when the current line has either; the return column when it has a
// return deduction.
void TF_ItemFaturamentoDetalhe::ajustaColunasPagamento() {
    db::Query& q = *Q_FormaPagamento;
    // Read from the current line only, so the columns come and go as the clerk moves through the
    // lines.
    const bool partes = !q.isEmpty() && (q.fieldByName("VALOR_ADIANTAMENTO").asFloat() != 0 ||
                                         q.fieldByName("VALOR_OCORRENCIA").asFloat() != 0);
    const bool devolucao = !q.isEmpty() && q.fieldByName("VALOR_ABATIMENTO_DEV").asFloat() > 0;
    auto coluna = [&](const char* campo) { return DBGrid2->columnOfField(campo); };
    DBGrid2->setColumnVisible(coluna("VALOR_ADIANTAMENTO"), partes);
    DBGrid2->setColumnVisible(coluna("VALOR_OCORRENCIA"), partes);
    DBGrid2->setColumnVisible(coluna("VALOR_ABATIMENTO_DEV"), devolucao);
    const bool estreitas = partes || devolucao;
    const char* campos[] = {"Forma Pagamento", "Especie Titulo", "PERCENTAGEM", "DATA", "VALOR_BRUTO",
                            "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA", "VALOR_ABATIMENTO_DEV"};
    const int largas[] = {120, 200, 100, 100, 130};
    const int estreitasLarguras[] = {74, 95, 80, 78, 70, 80, 82, 90};
    // The wide layout has widths for the first five columns only. The test i < 5 keeps the loop
    // inside that array, and the last three columns are hidden in that layout anyway.
    for (int i = 0; i < 8; ++i)
        if (estreitas || i < 5) DBGrid2->setColumnWidth(coluna(campos[i]), estreitas ? estreitasLarguras[i] : largas[i]);
    if (devolucao) DBGrid2->setColumnWidth(coluna("VALOR_LIQUIDO"), 90);
    DBGrid2->setColumnWidth(coluna("FORMA_PAGAMENTO"), 180);
    DBGrid2->setColumnWidth(coluna("DADOS_PAGAMENTO"), 380);
}

// --- Payment forms ------------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton1Click(QObject* sender) {
    // Tests the include button for all three actions, and for the double click too: HabilitaBotoes
    // switches the three together, so one speaks for them all.
    if (!SpeedButton1->isEnabled()) return;
    recusaSeEncerradoOuDevolucao();
    if (!Q_AcertoNotaFiscal->active() || Q_AcertoNotaFiscal->isEmpty()) {
        ui::showMessage("Necessário informar a nota fiscal do produtor antes de informar a forma de pagamento !",
                        ui::MessageKind::Information);
        ui::silentAbort();
    }
    // From here on each way out reloads the notes and payment lines and puts the settlement back
    // in edit, even an early return. Errors are swallowed because an exception leaving a
    // destructor while another is in flight would end the program.
    struct Depois {
        TF_ItemFaturamentoDetalhe* j;
        ~Depois() {
            j->situacao_pagamento.clear();
            try {
                j->reabreNotas();
                j->editaAcerto();
            } catch (...) {
            }
        }
    } depois{this};
    TF_DetalheAcertoFormaPagamento editor(this);
    // Q_FormaPagamentoBeforePost reaches the editor through this pointer to get the previous
    // values and the chosen species.
    F_DetalheAcertoFormaPagamento = &editor;
    if (sender == SpeedButton1) {
        // Tells the before-post that the line is new; 'A' below marks a change to an existing one.
        situacao_pagamento = "N";
        editor.NovoRegistro(*Q_FormaPagamento);
    } else if (sender == SpeedButton2) {
        if (Q_FormaPagamento->isEmpty()) return;
        situacao_pagamento = "A";
        editor.AlteraRegistro(*Q_FormaPagamento);
    } else if (!Q_FormaPagamento->isEmpty()) {
        int retorno = ui::mrYes;
        editor.ExcluiRegistro(*Q_FormaPagamento, true, retorno);
    }
    F_DetalheAcertoFormaPagamento = nullptr;
}

void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoAfterInsert(db::Query& q) {
    // The key comes from the sequence at once, so the line is identified before it is saved. 'C'
    // and the note's incoming number are the very values Q_FormaPagamento selects by; without them
    // the line would vanish from the grid at the next reading.
    q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    q.fieldByName("ID_ACERTO").setAsFloat(idAcerto());
    q.fieldByName("SITUACAO_PAGAMENTO").setAsString("C");
    q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
}

void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoBeforePost(db::Query& q) {
    TF_DetalheAcertoFormaPagamento* e = F_DetalheAcertoFormaPagamento;
    // The checks compare with the editor's earlier values, so without an editor there is nothing
    // to check against and the post goes on.
    if (!e) return;
    calculo::LinhaPagamento l;
    // A new line is passed as id 0 although it already has a key, so the calculation can tell it
    // from a stored one.
    l.id = situacao_pagamento == QLatin1String("N") ? 0 : q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").asFloat();
    l.idAcerto = q.fieldByName("ID_ACERTO").asFloat();
    l.sequencialNota = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    l.idAcertoNotaFiscal = Q_AcertoNotaFiscal->fieldByName("ID_ACERTO_NOTA_FISCAL").asFloat();
    l.data = q.fieldByName("DATA").asDateTime().date();
    l.percentagem = q.fieldByName("PERCENTAGEM").asFloat();
    l.valor = q.fieldByName("VALOR").asFloat();
    l.valorAdiantamento = q.fieldByName("VALOR_ADIANTAMENTO").asFloat();
    l.valorOcorrencia = q.fieldByName("VALOR_OCORRENCIA").asFloat();
    calculo::EstadoEditor est;
    est.porcentagemAnterior = e->porcentagem_anterior;
    est.valorAnterior = e->valor_anterior;
    // Tells the calculation whether the percentage was changed in the editor.
    est.porcentagemAlterada = e->New_Porcentagem != e->Old_Porcentagem;
    est.valorOcorrenciaAcerto = e->VvalorOcorrencia;
    est.planoContasUnificado = e->plano_contas_unificado == 1;
    try {
        // The checks may adjust the line, which is why its values go back into the row afterwards.
        // A refusal is shown and aborts the post, leaving the row in the editor.
        calculo::validaLinha(conexao(), empresa(), l, est);
    } catch (const calculo::Recusa& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Information);
        ui::silentAbort();
    }
    // An invalid date is not written back, so the field keeps what it held.
    if (l.data.isValid()) q.fieldByName("DATA").setValue(l.data);
    q.fieldByName("PERCENTAGEM").setAsFloat(l.percentagem);
    q.fieldByName("VALOR").setAsFloat(l.valor);
    q.fieldByName("VALOR_ADIANTAMENTO").setAsFloat(l.valorAdiantamento);
    q.fieldByName("VALOR_OCORRENCIA").setAsFloat(l.valorOcorrencia);
    // The species chosen in the editor; under the unified chart the account must be a leaf of the company's.
    calculo::ValidaLinhaPagamento(q, e->especieEscolhida(), e->plano_contas_unificado, empresa());
}

void TF_ItemFaturamentoDetalhe::DBGrid2DrawColumnCell(QPainter* p, int linha) {
    db::Query& q = *Q_FormaPagamento;
    // Available cash is the day's limit plus the order's matching instalment less the later lines
    // of that date. With a limit of 10,000, half of a 20,000 order due that day and a later line
    // of 4,000, a line has 16,000: 15,000 shows "OK" and 17,000 shows "Excedido". The status
    // matters only where the company controls purchase limits.
    const db::Field* status = alcadaCompra_ == 1 && q.active() ? q.findField("STATUS_CX") : nullptr;
    if (!status || linha < 0) return;
    // The value is read for the row being painted, not for the current record, so each exceeded
    // line turns red wherever the cursor is.
    if (ui::QueryRows::value(q, linha, status->index()).toString() == QLatin1String("Excedido")) p->setPen(Qt::red);
}

// The rancher's payment preference and bank or PIX data for the current line, chosen from his registered ones
// in its "Forma Pagamento" cell.
void TF_ItemFaturamentoDetalhe::PesquisaDadosFormaPagamento() {
    db::Query& s = acerto();
    db::Query& q = *Q_FormaPagamento;
    // F3 works only in the payment form cell and only with a rancher and a line to apply the
    // choice to; anywhere else it does nothing.
    if (DBGrid2->selectedIndex() != DBGrid2->columnOfField("FORMA_PAGAMENTO") || s.fieldByName("CODIGO_ENTIDADE").isNull() ||
        !q.active() || q.isEmpty())
        return;
    reabre(*Q_Entidade, {{"CODIGO_ENTIDADE", s.fieldByName("CODIGO_ENTIDADE").value()}});
    if (Q_Entidade->isEmpty()) return;
    const double entidade = Q_Entidade->fieldByName("ID_ENTIDADE").asFloat();
    TF_PesquisaGlobal5 dlg;
    const QVariant sequencial = dlg.Open(
        QString("SELECT FORMA_PAGAMENTO \"Forma Pagamento\", CODIGO_BANCO \"Banco\", AGENCIA \"Agência\", DIGITO_AGENCIA "
                "\"Dígito Agência\", CONTA \"Conta\", DIGITO_CONTA \"Dígito Conta\", DESCRICAO_TIPO_CHAVE \"Tipo Chave Pix\", "
                "CHAVE_PIX \"Chave Pix\", NOME_FAVORECIDO \"Favorecido\", CNPJ_CPF_FAVORECIDO \"CPF/CNPJ\", TIPO_PESSOA \"Tipo "
                "Pessoa\", TIPO_CONTA \"Tipo\", FORMA_LANCAMENTO \"Forma\", DADOS_PAGAMENTOS \"Pagamento\", SEQUENCIAL \"Seq.\" "
                "FROM KORVA_FIN.V_DADOS_FORMA_PAGAMENTO WHERE ID_ENTIDADE = %1 /*PRG# 3331*/")
            .arg(qint64(entidade)),
        15, 1, 2, pgWordSearch);
    if (sequencial.isNull() || !sequencial.isValid()) return;
    QString pecuarista;
    if (F_FaturamentoEntrada)
        pecuarista = F_FaturamentoEntrada->ordemCampo("Código Pecuarista").toString() + "-" +
                     F_FaturamentoEntrada->ordemCampo("Pecuarista").toString();
    try {
        // The choice is written straight to the stored line by its id rather than through the
        // grid's cache, so the lines have to be read again to show it.
        calculo::aplicaDadosFormaPagamento(conexao(), q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").asFloat(), entidade,
                                           sequencial.toDouble(), pecuarista);
    } catch (const calculo::Recusa& r) {
        para(r.texto());
    }
    ReabreFormasPagamento();
    DBGrid2->setSelectedIndex(DBGrid2->columnOfField("DADOS_PAGAMENTO"));
}

// The company's purchase cash of the next seven business days from the current line's due date.
void TF_ItemFaturamentoDetalhe::btnDisponibilidadeCaixaClick() {
    TF_DisponibilidadeCaixaDetalhe janela(this);
    janela.vCodigoEmpresa = empresa();
    // Without a dated payment line the window keeps its own starting date.
    if (Q_FormaPagamento->active() && !Q_FormaPagamento->isEmpty() && !Q_FormaPagamento->fieldByName("DATA").isNull())
        janela.cxDatalInicioVigencia->setDate(Q_FormaPagamento->fieldByName("DATA").asDateTime().date());
    janela.B_LocalizaClick();
    janela.showModal();
}

// --- Advances ------------------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled()) return;
    // Closed settlements, paid payables and existing returns are refused before anything is
    // undone.
    recusaSeEncerradoOuDevolucao();
    if (!Q_AcertoNotaFiscal->active() || Q_AcertoNotaFiscal->isEmpty()) {
        ui::showMessage("Necessário informar a nota fiscal do produtor antes de informar o adiantamento !",
                        ui::MessageKind::Information);
        ui::silentAbort();
    }
    AtivaQuery();
    // Advances are deducted from what the lots are worth, so a settlement without lots cannot take
    // any.
    if (Q_LotesAbatidos->isEmpty()) para("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto.");
    db::Connection& c = conexao();
    // A legal person's advances go into the incoming note of its note. Without one they would be deducted from
    // the settlement now and, still staged, once more at the next confirmation: nothing is staged then.
    const bool pessoaJuridica = acerto().fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    double nota = Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    if (pessoaJuridica && nota == 0) {
        // The grid may predate the incoming note built behind the note: the link is read again.
        nota = num(c.scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :I",
                            {{"I", Q_AcertoNotaFiscal->fieldByName("ID_ACERTO_NOTA_FISCAL").value()}}));
        if (nota == 0) {
            ui::showMessage("Não existe Nota de Entrada gerada para lançar Adiantamentos!", ui::MessageKind::Error,
                            QStringLiteral("Atenção!"));
            ui::silentAbort();
        }
    }
    // Whether refunds are handled by hand decides when Fundesa is undone: before the dialog opens
    // if so, and after the advances are entered otherwise.
    const bool ressarcimentoManual =
        F_FaturamentoEntrada &&
        F_FaturamentoEntrada->Q_Parametros->fieldByName("RESSARCIMENTO_AUTOMATICO").asString() == QLatin1String("N");
    DesfazerFundepec();
    if (ressarcimentoManual) DesfazerFundesa();
    DesfazerFundeinfra();
    editaAcerto();
    // The dialog is reached through a hook that another module sets; without it the step is
    // skipped and the contributions are still recalculated.
    if (TF_FaturamentoDetalhe::AbreParametrosAcerto) TF_FaturamentoDetalhe::AbreParametrosAcerto(doc_);
    if (pessoaJuridica) calculo::incluiAdiantamentosPessoaJuridica(c, doc_.ordemAtual(), nota);
    if (!ressarcimentoManual) DesfazerFundesa();
    CalcularFundepec();
    CalcularFundeinfra();
    CalcularFundesa();
    reabreNotas();
    // Only advances backed by a payable are added up, over all the settlement's notes. Two
    // advances of 3,000 and 1,500 with refunds of 0 and 50 give 4,500 and 50. A sum without
    // grouping returns one row even when nothing matches, so reading the first row is sound.
    const db::ResultSet t = c.select(
        "SELECT NVL(SUM(AN.VALOR), 0), NVL(SUM(NVL(AN.VALOR_RESSARCIMENTO, 0)), 0) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA AN, "
        "KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = :A AND AN.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA AND "
        "AN.SEQUENCIAL_TITULO_PAGAR IS NOT NULL",
        {{"A", idAcerto()}});
    const double adiantamentos = num(t.rows[0][0]);
    // The document's posting wrote the advances with the settlement; the totals are read back, not posted again.
    if (adiantamentos > 0) {
        // Written directly and then reread, so the totals on screen match the stored advances
        // without posting the settlement a second time.
        c.execute("UPDATE KORVA_PEC.ACERTO SET VALOR_ADIANTAMENTO = :V, VALOR_RESSARCIMENTO = :R WHERE ID_ACERTO = :A",
                  {{"V", adiantamentos}, {"R", num(t.rows[0][1])}, {"A", idAcerto()}});
        releAcerto();
    }
}

void TF_ItemFaturamentoDetalhe::SpeedButton8Click() {
    if (!SpeedButton8->isEnabled()) return;
    recusaSeEncerradoOuDevolucao();
    // With no advance to remove, or a "no" to the question, only the payment lines are refreshed.
    if (Q_AdiantamentosNotaEntrada->isEmpty()) {
        ReabreFormasPagamento();
        return;
    }
    if (ui::ask("Confirma a Exclusão dos Adiantamentos deste Acerto?", ui::Buttons::YesNo, ui::mrNone, "Atenção",
                ui::MessageKind::Confirmation) == ui::mrNo) {
        ReabreFormasPagamento();
        return;
    }
    // The removal runs between undoing and recalculating the state contributions; the second
    // function reloads the grids at the end, also when the removal fails.
    entreContribuicoes([this] { excluiAdiantamentosDoAcerto(); }, [this] { reabrePorNota(); });
}

// Removes the advances and posts the settlement in one transaction, so that the note and its
// payment lines cannot be left with the old deduction.
void TF_ItemFaturamentoDetalhe::excluiAdiantamentosDoAcerto() {
    doc_.gerando_acerto = true;
    db::Database& base = *db::defaultDatabase();
    if (!base.inTransaction()) base.startTransaction();
    try {
        db::Connection& c = conexao();
        // All the advances of the incoming note of the current row are removed, not only the
        // selected advance.
        calculo::excluiAdiantamentos(c, empresa(), idAcerto(),
                                     Q_AdiantamentosNotaEntrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat());
        // The settlement row is posted with its new values: the note and its payment lines follow them.
        if (calculo::postaAcerto)
            calculo::postaAcerto(c, idAcerto(), LoteAbatidoAtual(), acerto().fieldByName("ALIQUOTA_FUNRURAL").asFloat());
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        doc_.gerando_acerto = false;
        // After a failure the document gets back the deductions of the row on screen, while
        // success sets them to zero because the advances are gone. Later lot calculations take
        // them from there.
        doc_.desconto_pf = acerto().fieldByName("VALOR_DESPESAS").asFloat();
        doc_.adiantamento = acerto().fieldByName("VALOR_ADIANTAMENTO").asFloat();
        throw;
    }
    doc_.gerando_acerto = false;
    doc_.desconto_pf = 0;
    doc_.adiantamento = 0;
    releAcerto();
}

// --- Occurrences ----------------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton7Click() {
    if (!SpeedButton7->isEnabled()) return;
    if (VerificaAcertoEncerrado() || doc_.TituloBaixadoAcerto(idAcerto(), true)) ui::silentAbort();
    AtivaQuery();
    if (Q_LotesAbatidos->isEmpty()) para(QStringLiteral("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."));
    auto informa = [](const char* texto) {
        ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Information);
        ui::silentAbort();
    };
    // An occurrence points to its settlement and its note, so both must exist before the row is
    // opened.
    if (idAcerto() == 0 || acerto().state() == db::DataSetState::Insert)
        informa("Necessário informar o acerto antes de informar a ocorrência da nota fiscal do produtor !");
    if (!Q_AcertoNotaFiscal->active() || Q_AcertoNotaFiscal->isEmpty())
        informa("Necessário informar a nota fiscal do produtor antes de informar a ocorrência !");
    // Appending runs the after-insert, which ties the row to the settlement and the selected note;
    // the clerk then starts in the first column.
    Q_OcorrenciaAcerto->append();
    PageControl1->setActivePage(TabOcorrencias);
    DBGrid4->setFocus();
    DBGrid4->setSelectedIndex(0);
}

// The code's look-up, from the code cell of the occurrence being typed: the chosen code is written and the
// observation is next.
void TF_ItemFaturamentoDetalhe::pesquisaOcorrencia() {
    db::Query& q = *Q_OcorrenciaAcerto;
    // The look-up writes into the row, so it works only while one is being typed, and only from
    // the code cell.
    if (q.state() != db::DataSetState::Edit && q.state() != db::DataSetState::Insert) return;
    if (DBGrid4->selectedIndex() != DBGrid4->columnOfField("CODIGO_OCORRENCIA")) return;
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open("SELECT ID_OCORRENCIA \"Código\", DESCRICAO \"Ocorrência\" FROM KORVA_PEC.OCORRENCIA /*PRG# 3331*/",
                                1, 1, 1, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    q.fieldByName("CODIGO_OCORRENCIA").setValue(v);
    DBGrid4->setSelectedIndex(DBGrid4->columnOfField("OBSERVACAO"));
}

// Leaving the code cell shows what the code is, or refuses a code the catalogue does not hold.
void TF_ItemFaturamentoDetalhe::DBGrid4ColExit(int coluna) {
    db::Query& q = *Q_OcorrenciaAcerto;
    if (q.state() != db::DataSetState::Edit && q.state() != db::DataSetState::Insert) return;
    if (DBGrid4->column(coluna).fieldName != QLatin1String("CODIGO_OCORRENCIA")) return;
    const QVariant codigo = q.fieldByName("CODIGO_OCORRENCIA").value();
    // A blank code may be left: the clerk can move back and forth, and the code is checked when
    // the row is posted.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) return;
    const db::ResultSet o = conexao().select(
        "SELECT DESCRICAO, TIPO, DECODE(TIPO, 'D', 'Débito', 'C', 'Crédito', 'M', 'Demonstrativo', '') FROM "
        "KORVA_PEC.OCORRENCIA WHERE ID_OCORRENCIA = :C",
        {{"C", codigo}});
    if (o.rows.isEmpty()) para(QStringLiteral("Código da Ocorrência não cadastrado!"));
    // Type and description are filled in together, because the colour of the row is taken from the
    // type.
    q.fieldByName("DESCRICAO").setValue(o.rows[0].value(0));
    q.fieldByName("TIPO").setValue(o.rows[0].value(1));
    q.fieldByName("DESCRICAO_TIPO").setValue(o.rows[0].value(2));
}

void TF_ItemFaturamentoDetalhe::DBGrid4DrawColumnCell(QPainter* p, int linha, bool selecionada) {
    // The selected cell of the focused grid is drawn in white. The other cells are red for a debit
    // and blue for a credit, and types such as 'M' keep the normal colour.
    if (selecionada && DBGrid4->hasFocus()) {
        p->setPen(Qt::white);
        return;
    }
    db::Query& q = *Q_OcorrenciaAcerto;
    const db::Field* tipo = q.active() ? q.findField("TIPO") : nullptr;
    if (!tipo || linha < 0) return;
    const QString t = ui::QueryRows::value(q, linha, tipo->index()).toString();
    if (t == QLatin1String("D")) p->setPen(Qt::red);
    else if (t == QLatin1String("C")) p->setPen(Qt::blue);
}

void TF_ItemFaturamentoDetalhe::SpeedButton10Click() {
    if (!SpeedButton10->isEnabled()) return;
    recusaSeEncerradoOuDevolucao();
    if (Q_OcorrenciaAcerto->isEmpty()) return;
    const QString origem = Q_OcorrenciaAcerto->fieldByName("ORIGEM").asString();
    // The TFSA calculation's occurrences go with "Desfazer TFSA"; those of other origins stay.
    if (origem == QLatin1String("A"))
        para(QStringLiteral("Ocorrência de cálculo de TFSA automático deve ser excluído através do \"Desfazer TFSA\"?"));
    // Any origin other than typed by the clerk is left without a message.
    if (origem != QLatin1String("M")) return;
    if (ui::ask("Confirma a exclusão desta Ocorrência?", ui::Buttons::YesNo, ui::mrNone, "Atenção",
                ui::MessageKind::Confirmation) != ui::mrYes)
        return;
    const int pais = ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt();
    try {
        // The grid's only occurrence takes the current note's payables (and the lines paying them) with it.
        QVariant notaEntrada;
        // The note is passed only when one occurrence remains in the grid; with two or more,
        // notaEntrada stays null and the payables are kept.
        if (Q_OcorrenciaAcerto->recordCount() == 1 && Q_AcertoNotaFiscal->active() && !Q_AcertoNotaFiscal->isEmpty())
            notaEntrada = Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        calculo::excluiOcorrencia(conexao(), Q_OcorrenciaAcerto->fieldByName("ID_OCORRENCIA_ACERTO").asFloat(), pais,
                                  notaEntrada);
    } catch (const calculo::Recusa& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Warning, QStringLiteral("Atenção"));
        ui::silentAbort();
    }
    // A failed apply is shown by the guard; either way the grid shows what the database holds.
    reabrePorNota();
    releAcerto();
}

void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforePost(db::Query& q) {
    calculo::OcorrenciaAcerto o;
    o.id = q.fieldByName("ID_OCORRENCIA_ACERTO").asFloat();
    o.idAcerto = q.fieldByName("ID_ACERTO").asFloat();
    o.idAcertoNotaFiscal = q.fieldByName("ID_ACERTO_NOTA_FISCAL").asFloat();
    o.data = q.fieldByName("DATA").asDateTime().date();
    o.codigo = q.fieldByName("CODIGO_OCORRENCIA").value();
    o.observacao = q.fieldByName("OBSERVACAO").asString();
    o.valor = q.fieldByName("VALOR").asFloat();
    // The value before the change is passed along, so a corrected occurrence can be weighed by its
    // difference.
    o.valorAnterior = q.fieldByName("VALOR").oldValue().toDouble();
    const bool pj = acerto().fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    // The occurrences of a note are bound by that note's value, whoever the rancher is.
    const double valorNota = !Q_AcertoNotaFiscal->isEmpty() ? Q_AcertoNotaFiscal->fieldByName("VALOR").asFloat()
                                                            : acerto().fieldByName("VALOR_LIQUIDO").asFloat();
    try {
        // A false answer drops the row without a message, as happens with one left blank. A
        // refusal below shows its reason and keeps the row for correction.
        if (!calculo::validaOcorrencia(conexao(), o, pj, valorNota)) {
            q.cancel();
            ui::silentAbort();
        }
        // The occurrence is stored here, before the grid's own post completes, so a failure to
        // store it also stops the post.
        calculo::gravaOcorrencia(conexao(), o);
    } catch (const calculo::Recusa& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Warning, QStringLiteral("Atenção"));
        ui::silentAbort();
    }
    // The id is copied back after storing, so that a new row carries its key and can be changed or
    // removed afterwards.
    q.fieldByName("ID_OCORRENCIA_ACERTO").setAsFloat(o.id);
}

void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterPost(db::Query& q) {
    // The document's situation is emptied while the settlement is reread and put back by the
    // guard, also when the rereading fails.
    const QString situacao = doc_.situacao_acerto;
    doc_.situacao_acerto.clear();
    struct Restaura {
        TF_FaturamentoDetalhe& d;
        QString s;
        ~Restaura() { d.situacao_acerto = s; }
    } restaura{doc_, situacao};
    // The before-post has already stored the row, and the update statements are bare SQL comments,
    // so this only empties the cache. Real statements here would write the occurrence a second
    // time.
    q.applyUpdates();
    q.commitUpdates();
    ReabreFormasPagamento();
    // The settlement as the occurrence left it in the database, back in edit.
    releAcerto();
}

// --- Returns -----------------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton13Click() {
    if (!SpeedButton13->isEnabled()) return;
    // Unlike the payment and advance buttons, existing returns are no obstacle here, since a
    // settlement can hold several.
    if (VerificaAcertoEncerrado() || doc_.TituloBaixadoAcerto(idAcerto(), true)) ui::silentAbort();
    if (!Q_AcertoNotaFiscal->active() || Q_AcertoNotaFiscal->isEmpty()) {
        ui::showMessage("Necessário informar a nota fiscal do produtor antes de informar a devolução !", ui::MessageKind::Error);
        ui::silentAbort();
    }
    // Appending runs the checks of Q_DevolucaoBeforeInsert first; a refusal there aborts before a
    // row is opened.
    Q_Devolucao->append();
    PageControl1->setActivePage(TabDevolucoes);
    DBGrid6->setFocus();
    DBGrid6->setSelectedIndex(0);
}

// Before a return line is inserted: the company's return categories and natures, the rancher as a client and
// lots in the settlement.
void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforeInsert(db::Query&) {
    try {
        // The owner comes from the order shown in the entry window; without that window 0 is
        // passed.
        calculo::validaInclusaoDevolucao(conexao(), empresa(), idAcerto(),
                                         F_FaturamentoEntrada ? F_FaturamentoEntrada->ordemCampo("ID_ENTIDADE_PROPRIETARIO").toDouble() : 0);
    } catch (const calculo::Recusa& r) {
        para(r.texto());
    }
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterInsert(db::Query& q) {
    q.fieldByName("ID_ACERTO_DEVOLUCAO").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_DEVOLUCAO"));
    q.fieldByName("ID_ACERTO").setAsFloat(idAcerto());
    // A new line starts as a return of heads, and the columns are set to match. "Valor" has to be
    // chosen, which DBGrid6ColExit then checks.
    q.fieldByName("DESCRICAO_TIPO").setAsString("Unidade");
    const QVariant unidade = conexao().scalar(
        "SELECT U.DESCRICAO FROM KORVA_PEC.PARAMETROS P, KORVA_MAT.UNIDADE_MEDIDA U WHERE P.CODIGO_EMPRESA = :E AND "
        "U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA_NOTA_ENTRADA",
        {{"E", empresa()}});
    q.fieldByName("DESCRICAO_UNIDADE_MEDIDA").setValue(unidade.isNull() ? QVariant(QStringLiteral("Cabeças")) : unidade);
    colunasDevolucao(false);
}

// Which cells of the returns grid are typed: heads, species and unit value for a return of heads; the
// description and the total for a return of value.
void TF_ItemFaturamentoDetalhe::colunasDevolucao(bool valor) {
    // The numbers are positions in the list given to DBGrid6: 1 species, 2 description, 3 unit of
    // measure, 4 quantity, 5 unit value, 6 total. The unit of measure is locked in both layouts.
    for (int c : {1, 4, 5}) DBGrid6->setColumnReadOnly(c, valor);
    for (int c : {2, 6}) DBGrid6->setColumnReadOnly(c, !valor);
    DBGrid6->setColumnReadOnly(3, true);
}

void TF_ItemFaturamentoDetalhe::DBGrid6ColExit(int coluna) {
    db::Query& q = *Q_Devolucao;
    // Moving the selection or opening a new line in here leaves a column again; the flag stops the
    // handler from running inside itself.
    if (saindoColuna_ || (q.state() != db::DataSetState::Edit && q.state() != db::DataSetState::Insert)) return;
    saindoColuna_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{saindoColuna_};
    const QString campo = DBGrid6->column(coluna).fieldName;
    db::Query& s = acerto();
    const bool pj = s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    const bool unidade = q.fieldByName("DESCRICAO_TIPO").asString() == QLatin1String("Unidade");
    if (campo == QLatin1String("DESCRICAO_TIPO")) {
        // A return of value is allowed for a legal person only, so the cursor goes back to the
        // type cell before the refusal.
        if (!pj && !unidade) {
            DBGrid6->setSelectedIndex(0);
            para(QStringLiteral("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!"));
        }
        colunasDevolucao(!unidade);
        if (unidade) return;
        // A return of value proposes what the legal-person notes hold beyond the settlement and its returns.
        db::Connection& c = conexao();
        const double notas = doc_.TotalNotasPessoaJuridica(idAcerto());
        const double bruto = s.fieldByName("VALOR_BRUTO").asFloat();
        const double funrural = calculo::ValorFunruralAcerto(c, empresa(), idAcerto());
        // With notes of 10,000, a gross value of 8,000, Funrural of 120 and 500 already returned,
        // the proposed return is 1,380.00. The clerk can still change it, as the total is open in
        // this layout.
        q.fieldByName("VALOR_TOTAL").setAsFloat(calculo::Redonda(notas - bruto - funrural - doc_.ValorDevolucaoAcerto(idAcerto()), 2));
        // If the gross value and Funrural already reach the notes, nothing is left to return and
        // the new line is dropped.
        if (pj && bruto + funrural >= notas) {
            ui::showMessage("Atenção! Não existe valor para ser devolvido!", ui::MessageKind::Warning, QStringLiteral("Atenção"));
            q.cancel();
        }
        return;
    }
    if (unidade && (campo == QLatin1String("QUANTIDADE") || campo == QLatin1String("VALOR_UNITARIO"))) {
        const double quantidade = q.fieldByName("QUANTIDADE").asFloat(), unitario = q.fieldByName("VALOR_UNITARIO").asFloat();
        // The total of a return of heads is worked out again whenever quantity or unit value is
        // left: 3 heads at 1,500 give 4,500.
        q.fieldByName("VALOR_TOTAL").setAsFloat(unitario * quantidade);
        // A complete line of heads opens the next one, for several species in a row.
        if (campo == QLatin1String("VALOR_UNITARIO") && q.fieldByName("ID_ESPECIE_GADO").asFloat() != 0 && quantidade != 0 &&
            unitario != 0) {
            q.append();
            DBGrid6->setSelectedIndex(0);
        }
        return;
    }
    if (campo == QLatin1String("ID_ESPECIE_GADO") && !q.fieldByName("ID_ESPECIE_GADO").isNull()) {
        // A species with no ATIVO value counts as active. An inactive one is named in the message
        // and its description cleared, so the row does not look accepted.
        const db::ResultSet e = conexao().select("SELECT DESCRICAO, NVL(ATIVO, 1) FROM KORVA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
                                                 {{"E", q.fieldByName("ID_ESPECIE_GADO").value()}});
        if (e.rows.isEmpty()) para(QStringLiteral("Espécie não Cadastrada!"));
        const QString descricao = e.rows[0].value(0).toString();
        if (e.rows[0].value(1).toInt() == 0) {
            ui::showMessage("Atenção! Esta espécie " + descricao + " está inativado no sistema!", ui::MessageKind::Information);
            q.fieldByName("DESCRICAO_ESPECIE").clear();
            ui::silentAbort();
        }
        q.fieldByName("DESCRICAO_ESPECIE").setAsString(descricao);
        DBGrid6->setSelectedIndex(2);
    }
}

// The species look-up of the return line being typed, from its species cell.
void TF_ItemFaturamentoDetalhe::PesquisaEspecieDevolucao() {
    db::Query& q = *Q_Devolucao;
    if (q.state() != db::DataSetState::Edit && q.state() != db::DataSetState::Insert) return;
    // The look-up answers only in the species cell of a line being typed, as its result is written
    // into that line.
    if (DBGrid6->selectedIndex() != DBGrid6->columnOfField("ID_ESPECIE_GADO")) return;
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(
        "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Espécie\" FROM KORVA_PEC.ESPECIE_GADO WHERE ATIVO = 1 /*PRG# 3331*/", 1, 2,
        2, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    q.fieldByName("ID_ESPECIE_GADO").setValue(v);
    // The species is checked and described as when its cell is left; the look-up then goes on to the quantity.
    DBGrid6ColExit(DBGrid6->columnOfField("ID_ESPECIE_GADO"));
    // The flag is raised while the cursor moves on, so that leaving the species cell does not run
    // the check just made a second time.
    saindoColuna_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{saindoColuna_};
    DBGrid6->setSelectedIndex(DBGrid6->columnOfField("QUANTIDADE"));
}

// Whether the company adds returns to the incoming note or settles them apart ("Financeiro").
static bool casoFinanceiro(db::Query& s, double empresa) {
    // A legal person always counts; otherwise the company's parameter decides. FormShow uses the
    // same rule to show the "Financeiro" panel, so the two should change together.
    return s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1 ||
           num(conexao().scalar("SELECT SOMA_DEVOLUCAO_NOTA_ENTRADA FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                {{"E", empresa}})) == 1;
}

// A return note already printed, cancelled or denied keeps its lines as they are: every return note of the
// settlement's notes list counts, the incoming one as the outgoing one.
void TF_ItemFaturamentoDetalhe::recusaNotaDevolucaoEmitida(const QString& acao) {
    db::Query& notas = *doc_.Q_ExibeNF;
    reabre(notas, {{"id_acerto", idAcerto()}});
    for (notas.first(); !notas.eof(); notas.next()) {
        // Only notes of type 'D' matter. 'A' and 'P' count as printed, 'C' as cancelled and 'G' as
        // denied; a return note in another situation does not hold its lines.
        if (notas.fieldByName("TIPO_NOTA").asString() != QLatin1String("D")) continue;
        const QString situacao = notas.fieldByName("SITUACAO").asString();
        QString motivo;
        if (situacao == "A" || situacao == "P") motivo = "já foi impressa";
        else if (situacao == "C") motivo = "está cancelada";
        else if (situacao == "G") motivo = "está denegada";
        if (motivo.isEmpty()) continue;
        // The pending line is cancelled before the abort, otherwise the grid would stay in edit on
        // a line that can no longer be saved.
        if (Q_Devolucao->state() != db::DataSetState::Browse) Q_Devolucao->cancel();
        para("A NF de Devolução (" + notas.fieldByName("NOTA").asString() + ") " + motivo + ", portanto não pode ser " + acao + ".");
    }
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforePost(db::Query& q) {
    db::Query& s = acerto();
    calculo::LinhaDevolucao l;
    l.idAcerto = idAcerto();
    // The stored type is taken from the word in the grid: "Unidade" becomes 'C' and anything else
    // 'V'.
    l.tipo = q.fieldByName("DESCRICAO_TIPO").asString() == QLatin1String("Unidade") ? "C" : "V";
    l.especie = q.fieldByName("ID_ESPECIE_GADO").asFloat();
    l.quantidade = q.fieldByName("QUANTIDADE").asFloat();
    l.valorUnitario = q.fieldByName("VALOR_UNITARIO").asFloat();
    l.valorTotal = q.fieldByName("VALOR_TOTAL").asFloat();
    const bool pj = s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    // A return of value is limited by what the notes hold beyond the settlement: 10,000 of notes
    // less 8,000 gross and 120 of Funrural leaves 1,880. Other returns keep the field's default.
    if (pj && l.tipo == QLatin1String("V"))
        l.restanteNotas = doc_.TotalNotasPessoaJuridica(idAcerto()) - s.fieldByName("VALOR_BRUTO").asFloat() -
                          calculo::ValorFunruralAcerto(conexao(), empresa(), idAcerto());
    // A changed line moves the settlement by what it changed.
    devolucaoAnterior_ = q.state() == db::DataSetState::Edit ? q.fieldByName("VALOR_TOTAL").oldValue().toDouble() : 0;
    try {
        // The outcomes differ on purpose: false drops the line silently, Descarta drops it with
        // its reason, and Recusa shows the reason and normally keeps the line open for correction.
        if (!calculo::validaDevolucao(conexao(), empresa(), doc_.ordemAtual(), s.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1,
                                      casoFinanceiro(s, empresa()), s.fieldByName("DEVOLUCAO_FINANCEIRA").asString(), l)) {
            q.cancel();
            ui::silentAbort();
        }
    } catch (const calculo::Descarta& r) {
        ui::showMessage(r.texto(), ui::MessageKind::Warning, QStringLiteral("Atenção"));
        q.cancel();
        ui::silentAbort();
    } catch (const calculo::Recusa& r) {
        // What happens next depends on the wording of the refusal: some texts send the cursor to
        // the type cell and another drops the line. Rewording those messages in the calculation
        // changes the behaviour here.
        if (r.texto().startsWith(QStringLiteral("Atenção! É obrigatório")) || r.texto().contains(QStringLiteral("\"Valor\"")))
            DBGrid6->setSelectedIndex(0);
        if (r.texto().contains(QStringLiteral("Recebimento de Gado"))) q.cancel();
        para(r.texto());
    }
    // Issued return notes are checked last, once the line itself is known to be valid and before
    // any value is written into it.
    recusaNotaDevolucaoEmitida("alterada");
    // The values come from the checked line rather than from the cells, so any adjustment made by
    // the checks is what gets saved.
    q.fieldByName("TIPO").setAsString(l.tipo);
    q.fieldByName("QUANTIDADE").setAsFloat(l.quantidade);
    q.fieldByName("VALOR_UNITARIO").setAsFloat(l.valorUnitario);
    q.fieldByName("VALOR_TOTAL").setAsFloat(l.valorTotal);
}

// A return line written or removed: the line, the settlement's values, the note, the payment lines and the
// return notes in one transaction, bracketed by the state contributions.
void TF_ItemFaturamentoDetalhe::gravaDevolucao(double valor, const std::function<void()>& escreve, bool exclusao) {
    // The contributions are undone before the transaction starts, so that the return is applied to
    // the settlement without them; the guard calculates them again on the way out.
    DesfazerFundepec();
    DesfazerFundesa();
    DesfazerFundeinfra();
    // Kept because posting through calculo::postaAcerto sets the document's situation to 'A' or
    // 'N'; the guard puts the earlier one back.
    const QString situacao = doc_.situacao_acerto;
    struct Depois {
        TF_ItemFaturamentoDetalhe* j;
        QString situacao;
        ~Depois() {
            j->doc_.situacao_acerto = situacao;
            j->doc_.gerando_acerto = false;
            // Recalculation and rereading also happen after a failure. Their own errors are
            // swallowed, since the destructor may be running for an exception already on its way.
            try {
                j->CalcularFundepec();
                j->CalcularFundeinfra();
                j->CalcularFundesa();
                reabre(*j->Q_Devolucao, {{"ID_ACERTO", j->idAcerto()}});
                j->reabrePorNota();
            } catch (...) {
            }
        }
    } depois{this, situacao};
    db::Database& base = *db::defaultDatabase();
    if (!base.inTransaction()) base.startTransaction();
    try {
        db::Connection& c = conexao();
        // Writes or deletes the cached line first, because the steps after it work from the
        // returns stored in the database.
        escreve();
        calculo::aplicaDevolucao(c, empresa(), idAcerto(), valor);
        // The payment lines' return deduction is cleared under the replication switch, as a correction of the
        // plant's own data rather than a change to pass on.
        if (exclusao && acerto().fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 0)
            c.execute("BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET "
                      "VALOR_ABATIMENTO_DEV = NULL WHERE ID_ACERTO = :A; KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;",
                      {{"A", idAcerto()}});
        if (calculo::postaAcerto)
            calculo::postaAcerto(c, idAcerto(), LoteAbatidoAtual(), acerto().fieldByName("ALIQUOTA_FUNRURAL").asFloat());
        // The return notes are generated inside the same transaction, so a failure there also
        // takes back the line and the settlement's new values. The hook is skipped when it is not
        // set.
        if (TF_FaturamentoDetalhe::GeraDevolucaoAcerto) TF_FaturamentoDetalhe::GeraDevolucaoAcerto(doc_);
        c.execute("BEGIN KORVA_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO(:p_id_acerto); END;", {{"p_id_acerto", idAcerto()}});
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        // The rollback undid the database only; the cached line has to be dropped as well, or the
        // next apply would try to write it again.
        Q_Devolucao->cancelUpdates();
        releAcerto();
        throw;
    }
    // The cache is marked as written only after the database has committed.
    Q_Devolucao->commitUpdates();
    releAcerto();
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterPost(db::Query& q) {
    // The settlement moves by the difference: a line changed from 1,000 to 1,300 passes 300, while
    // a new line has an earlier value of 0 and passes its whole total.
    const double valor = q.fieldByName("VALOR_TOTAL").asFloat() - devolucaoAnterior_;
    devolucaoAnterior_ = 0;
    gravaDevolucao(valor, [&] { q.applyUpdates(); });
}

void TF_ItemFaturamentoDetalhe::SpeedButton14Click() {
    if (!SpeedButton14->isEnabled()) return;
    if (VerificaAcertoEncerrado() || doc_.TituloBaixadoAcerto(idAcerto(), true)) ui::silentAbort();
    if (Q_Devolucao->isEmpty()) return;
    recusaNotaDevolucaoEmitida("excluída");
    // Read before the deletion, after which the current record is another line or none.
    const double valor = Q_Devolucao->fieldByName("VALOR_TOTAL").asFloat();
    Q_Devolucao->deleteRecord();
    // The negative value takes the return back out of the settlement, and the last argument asks
    // for the return deduction of the payment lines to be cleared too.
    gravaDevolucao(-valor, [&] { Q_Devolucao->applyUpdates(); }, true);
}

// --- Notes of the settlement --------------------------------------------------------------------------------

// Removing a note: the state contributions are undone before and computed again after, whatever happens.
void TF_ItemFaturamentoDetalhe::SpeedButton19Click() {
    if (!SpeedButton19->isEnabled()) return;
    if (VerificaAcertoEncerrado()) ui::silentAbort();
    if (!Q_AcertoNotaFiscal->active() || Q_AcertoNotaFiscal->isEmpty()) return;
    const double id = Q_AcertoNotaFiscal->fieldByName("ID_ACERTO_NOTA_FISCAL").asFloat();
    // Asked of the database, because the note may have been authorised or cancelled since the grid
    // was read.
    const QString situacao = calculo::situacaoNotaAcerto(conexao(), id);
    if (situacao == QLatin1String("Autorizada") || situacao == QLatin1String("Cancelada"))
        para(QStringLiteral("Atenção! Operação não permitida a Nota Fiscal está ") + situacao + QStringLiteral("!"));
    entreContribuicoes(
        [&] {
            try {
                calculo::excluiNotaAcerto(conexao(), id);
            } catch (const calculo::Recusa& r) {
                // The refusal aborts from inside the change, and the contributions are still
                // calculated again by the caller's guard.
                para(r.texto());
            }
        },
        [this] { reabreNotas(); });
}

// The state contributions are undone before a change of the settlement and computed again after it, also
// when the change fails; then the grids are reread.
void TF_ItemFaturamentoDetalhe::entreContribuicoes(const std::function<void()>& muda, const std::function<void()>& reabre) {
    // Takes the change and the final rereading as functions, so that removing a note and removing
    // advances share one order of steps.
    DesfazerFundepec();
    DesfazerFundesa();
    DesfazerFundeinfra();
    struct Depois {
        TF_ItemFaturamentoDetalhe* j;
        // Only a reference is kept, which is enough because the guard ends within this call, while
        // the caller's function still exists. The member and the parameter hide the helper reabre
        // of the same name.
        const std::function<void()>& reabre;
        ~Depois() {
            try {
                j->CalcularFundepec();
                j->CalcularFundeinfra();
                j->CalcularFundesa();
                reabre();
            } catch (...) {
            }
        }
    } depois{this, reabre};
    // An exception from the change passes on to the caller once the guard has recalculated and
    // reread.
    muda();
}

// --- State contributions and TFSA ----------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::fundo(const char* procedimento) {
    // Runs one contribution procedure for the settlement and then rereads the settlement and its
    // payment lines, whether or not the procedure failed. Values typed in the settlement but not
    // saved are lost in that rereading, so save them before calling any of the methods below.
    struct Refresca {
        TF_ItemFaturamentoDetalhe* j;
        ~Refresca() {
            try {
                j->releAcerto();
                j->ReabreFormasPagamento();
            } catch (...) {
            }
        }
    } refresca{this};
    // A procedure's name cannot be a bound parameter, so it is put into the text; it comes from
    // the literals in the methods below. The ids are bound.
    conexao().execute(QString("BEGIN KORVA_PEC.PKG_ACERTO.%1(:p_id_acerto, :p_codigo_empresa); END;").arg(procedimento),
                      {{"p_id_acerto", idAcerto()}, {"p_codigo_empresa", empresa()}});
}

void TF_ItemFaturamentoDetalhe::CalcularFundepec() { fundo("CALCULAR_FUNDEPEC"); }
void TF_ItemFaturamentoDetalhe::CalcularFundeinfra() { fundo("CALCULAR_FUNDEINFRA"); }
void TF_ItemFaturamentoDetalhe::DesfazerFundepec() { fundo("DESFAZER_FUNDEPEC"); }
void TF_ItemFaturamentoDetalhe::DesfazerFundeinfra() { fundo("DESFAZER_FUNDEINFRA"); }
void TF_ItemFaturamentoDetalhe::DesfazerFundesa() { fundo("DESFAZER_FUNDESA"); }

void TF_ItemFaturamentoDetalhe::CalcularFundesa() {
    // Fundesa has conditions of its own: the company must have switched it on, third-party notes
    // must not be in use and the settlement must have lots. Otherwise nothing is run, so callers
    // need not check.
    const bool calcular =
        num(conexao().scalar("SELECT FUNDESA_CALCULAR FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}})) == 1;
    if (!calcular || doc_.CheckBox1->isChecked() || !Q_LotesAbatidos->active() || Q_LotesAbatidos->isEmpty()) return;
    fundo("CALCULAR_FUNDESA");
}

void TF_ItemFaturamentoDetalhe::btnFundepecClick() {
    struct Edita {
        TF_ItemFaturamentoDetalhe* j;
        ~Edita() { j->editaAcerto(); }
    } edita{this};
    // Undone first, so that pressing the button again replaces the contribution instead of working
    // on top of the earlier one.
    DesfazerFundepec();
    CalcularFundepec();
}

void TF_ItemFaturamentoDetalhe::B_CalcularTFSAClick() {
    // The caption set by FormShow, or by the last click, tells which way to go, so its text must
    // match here exactly.
    const bool calcular = B_CalcularTFSA->caption() == QLatin1String("Calcular &TFSA");
    const QString pergunta = calcular ? "Deseja calcular o Desconto TFSA para a Nota de Entrada gerara no Acerto? "
                                      : "Deseja desfazer o Cálculo do Desconto TFSA para a Nota de Entrada gerara no Acerto? ";
    if (ui::ask(pergunta, ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes) return;
    // The selected note is used, or the settlement's own incoming note when the list is empty.
    const QVariant nota = Q_AcertoNotaFiscal->isEmpty() ? acerto().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()
                                                        : Q_AcertoNotaFiscal->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // The block commits by itself, which also ends any transaction open on this connection, so it
    // must not be called in the middle of other unsaved work.
    conexao().execute(QString("BEGIN KORVA_PEC.PKG_ACERTO.%1(:p_sequencial_nota_entrada, :p_codigo_empresa); COMMIT; END;")
                          .arg(calcular ? "CALCULAR_TFSA" : "DESFAZER_TFSA"),
                      {{"p_sequencial_nota_entrada", nota}, {"p_codigo_empresa", empresa()}});
    reabrePorNota();
    if (calcular) {
        // Everything is locked while the discount stands, this button included, so it has to be
        // enabled again for the way back.
        HabilitaBotoes(false);
        B_CalcularTFSA->setEnabled(true);
        editaAcerto();
        // The settlement counts as closed in this window until the discount is undone.
        acerto().fieldByName("ENCERRADO").setAsInteger(1);
        doc_.SpeedButton3->setEnabled(true);
        B_CalcularTFSA->setCaption("Desfazer &TFSA");
    } else {
        // Undone, the settlement is as closed as it is stored: the window's mark of the calculation goes.
        const QVariant armazenado =
            conexao().scalar("SELECT NVL(ENCERRADO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
        // The row is changed only when it differs from the stored state, so undoing does not
        // create an edit without need. A settlement closed in the database stays closed.
        if (armazenado.isValid() && acerto().fieldByName("ENCERRADO").asInteger() != armazenado.toInt()) {
            editaAcerto();
            acerto().fieldByName("ENCERRADO").setAsInteger(armazenado.toInt());
        }
        B_CalcularTFSA->setCaption("Calcular &TFSA");
        HabilitaBotoes(true);
    }
    reabreNotas();
}

void TF_ItemFaturamentoDetalhe::HabilitaBotoes(bool habilita) {
    // Covers the actions that change the settlement. FormShow corrects single buttons afterwards,
    // so this has to be called before those corrections.
    for (ui::SpeedButton* b : {btnPesquisaPecuarista, btnPesquisaPropriedade, SpeedButton4, SpeedButton6, SpeedButton18,
                               SpeedButton20, SpeedButton17, SpeedButton19, SpeedButton3, SpeedButton8, SpeedButton7, SpeedButton10, SpeedButton13,
                               SpeedButton15, SpeedButton14, B_CalcularTFSA})
        b->setEnabled(habilita);
    for (ui::MenuItem* m : {Novo1, Grava1, Adiciona1, Modifica1, Exclui1}) m->setEnabled(habilita);
    // The payment buttons also need the company's permission to change payables; a missing or null
    // setting counts as no permission.
    const bool titulos =
        num(conexao().scalar("SELECT PERMITE_ALTERAR_TITULOS_FAT FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                             {{"E", empresa()}})) != 0;
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton5}) b->setEnabled(titulos && habilita);
}

// --- Registration ---------------------------------------------------------------------------------------------

namespace calculo {

// Must run before the document opens a settlement detail. Until then calculo::postaAcerto is
// unset, which is why its callers in this window test it first.
void registraDetalheAcerto() {
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = [](TF_FaturamentoDetalhe& d) {
        return std::unique_ptr<IItemFaturamentoDetalhe>(new TF_ItemFaturamentoDetalhe(d));
    };
    // The settlement row as the calculation left it in the database is posted through the document: the
    // note, its items, taxes, advances and payment lines are written in the caller's transaction, which the
    // caller commits once.
    postaAcerto = [](db::Connection& c, double idAcerto, double lote, double aliquota) {
        // Without an open document there is nothing to post through, and the call does nothing.
        TF_FaturamentoDetalhe* d = F_FaturamentoDetalhe;
        if (!d) return;
        db::Query& q = *d->Q_Acerto;
        if (q.state() == db::DataSetState::Browse) {
            // Makes sure the row being changed is the right settlement, as the document's query
            // holds several. A row already in edit or insert state is used as it is.
            if (q.isEmpty() || q.fieldByName("ID_ACERTO").asFloat() != idAcerto) q.locate("ID_ACERTO", idAcerto);
            q.edit();
        }
        // Read on the caller's connection, so the values include what its transaction has just
        // written.
        const db::ResultSet rs = c.select(
            "SELECT VALOR_BRUTO, VALOR_LIQUIDO, ICMS_ORIGEM, ICMS_ORIGEM_FRETE, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, "
            "VALOR_ADIANTAMENTO, ADIANTAMENTO_COMPRA, VALOR_DESPESAS, VALOR_BONUS_FIDELIDADE, VALOR_BONUS_QUALIDADE, "
            "BONUS_FIDELIDADE, BONUS_QUALIDADE, VALOR_INCENTIVO, ALIQUOTA_FUNDEPEC, SEQUENCIAL_NOTA_ENTRADA FROM "
            "KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
            {{"A", idAcerto}});
        if (rs.rows.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
        // The last column is left out: of the sixteen read, fifteen are copied into the row, and
        // the incoming note's number only serves to choose the situation below. Columns the row
        // does not have are skipped.
        for (int i = 0; i < rs.columns.size() - 1; ++i)
            if (db::Field* f = q.findField(rs.columns[i].name)) f->setValue(rs.rows[0].value(i));
        const double nota = num(rs.rows[0].value(rs.columns.size() - 1));
        d->gerando_acerto = true;
        // A settlement that already has an incoming note is posted as 'A', one without as 'N'.
        d->situacao_acerto = nota > 0 ? "A" : "N";
        d->ValorCalculado = aliquota;
        d->NumeroLote = lote;
        try {
            q.post();
            // The post may already have written the row; the cache is applied only if something is
            // still waiting in it.
            if (q.updatesPending()) q.applyUpdates();
            q.commitUpdates();
            // The NF-e record behind the settlement's note, so that its payment forms and advances see the note
            // before it is printed.
            c.execute("BEGIN KORVA_PEC.PKG_ACERTO.GERA_ACERTO_NOTA_FISCAL(:p_id_acerto, :p_id_acerto_nota_fiscal); END;",
                      {{"p_id_acerto", idAcerto}, {"p_id_acerto_nota_fiscal", QVariant()}});
        } catch (...) {
            // Lowered here only on failure. After a success the flag stays up, and the methods of
            // this window that started the work lower it when they finish.
            d->gerando_acerto = false;
            throw;
        }
    };
}

}  // namespace calculo
