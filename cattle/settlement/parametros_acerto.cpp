#include "cattle/settlement/parametros_acerto.h"

#include <QVBoxLayout>
#include <cmath>

#include "cattle/settlement/subtotal_acerto.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

int TF_FaturamentoDetalheDesconto::ParametrosConfirmados = 0;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Two decimals, ties to even (the amounts compared by the checks).
double round2(double v) {
    const double x = v * 100;
    const double r = std::nearbyint(x);
    return (std::fabs(x - std::trunc(x)) == 0.5 ? r : std::round(x)) / 100;
}

QString valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// What is still free of an order advance A: its value less what is staged for it and what notes deducted.
#define LIVRE_ADIANTAMENTO_ORDEM                                                                                  \
    "NVL(A.VALOR, 0) - NVL((SELECT SUM(T.VALOR) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"                  \
    "         WHERE T.ID_ADIANTAMENTO_COMPRA_GADO = NVL(A.SEQUENCIAL_TITULO_PAGAR, A.ID_ADIANTAMENTO_COMPRA_GADO)), 0)\n" \
    "       - NVL((SELECT SUM(L.VALOR) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA L\n"                                  \
    "         WHERE L.ID_ADIANTAMENTO_COMPRA_GADO = A.ID_ADIANTAMENTO_COMPRA_GADO\n"                                  \
    "            OR L.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0)"

// Advances of the rancher's group (own supplier code, same head office) on other orders of the company
// that were settled: those with a payable, not ICMS ones.
#define ADIANTAMENTOS_OUTRAS_ORDENS(valor)                                                                          \
    "SELECT A.SEQUENCIAL_TITULO_PAGAR AS CHAVE, A.CODIGO_EMPENHO, " valor " AS VALOR, 0 AS RESSARCIMENTO_ABERTO,\n" \
    "       A.TIPO, 'ORDEM COMPRA - ' || A.ID_ORDEM_COMPRA_GADO AS DESC_TIPO, 1 AS TITULO_PAGAR, A.SEQUENCIAL_TITULO_PAGAR\n" \
    "  FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A, KORVA_PEC.ORDEM_COMPRA_GADO O\n"                                   \
    " WHERE :EXIBIR_SOMENTE_ADIANTAMENTO_OC = 0 AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"               \
    "   AND O.ID_ORDEM_COMPRA_GADO <> :ORDEM AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                \
    "   AND A.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND NVL(A.TIPO, ' ') <> 'ICMS COMPRA'\n"                             \
    "   AND EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO AC WHERE AC.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)\n"       \
    "   AND O.ID_ENTIDADE_PROPRIETARIO IN (SELECT F.ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR P\n" \
    "        WHERE P.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND (F.CODIGO_FORNECEDOR = P.CODIGO_FORNECEDOR\n"         \
    "           OR F.CGC_MATRIZ = P.CGC_MATRIZ OR F.CGC = P.CGC_MATRIZ))\n"

// Available value of the order's advances, the group's advances of other orders and the financial
// advances of the rancher, with their key: the advance's payable when it has one, else its id.
const char* kSqlAdiantamentos =
    "SELECT X.*, SUM(X.VALOR) OVER () AS VALOR_TOTAL FROM (\n"
    "SELECT NVL(A.SEQUENCIAL_TITULO_PAGAR, A.ID_ADIANTAMENTO_COMPRA_GADO) AS CHAVE, A.CODIGO_EMPENHO,\n"
    "       " LIVRE_ADIANTAMENTO_ORDEM " AS VALOR,\n"
    "       0 AS RESSARCIMENTO_ABERTO, A.TIPO, 'ORDEM COMPRA - ' || A.TIPO AS DESC_TIPO,\n"
    "       CASE WHEN A.SEQUENCIAL_TITULO_PAGAR IS NULL THEN 0 ELSE 1 END AS TITULO_PAGAR, A.SEQUENCIAL_TITULO_PAGAR\n"
    "  FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM\n"
    "UNION ALL\n" ADIANTAMENTOS_OUTRAS_ORDENS(LIVRE_ADIANTAMENTO_ORDEM)
    "UNION ALL\n"
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPENHO,\n"
    "       T.VALOR - KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR)\n"
    "       - NVL((SELECT SUM(X.VALOR) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA X\n"
    "               WHERE X.ID_ADIANTAMENTO_COMPRA_GADO = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "       - NVL((SELECT SUM(L.VALOR) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA L\n"
    "               WHERE L.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "       - KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR),\n"
    "       (SELECT NVL(SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
    "          FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO R WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR),\n"
    "       'FINANCEIRO', 'FINANCEIRO', 1, T.SEQUENCIAL_TITULO_PAGAR\n"
    "  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
    " WHERE :EXIBIR_SOMENTE_ADIANTAMENTO_OC = 0 AND T.ORIGEM = 'A' AND AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND T.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR P\n"
    "        WHERE P.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND (F.CODIGO_FORNECEDOR = P.CODIGO_FORNECEDOR\n"
    "           OR F.CGC_MATRIZ = P.CGC_MATRIZ OR F.CGC = P.CGC_MATRIZ))\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
    "                    WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    ") X WHERE X.VALOR - X.RESSARCIMENTO_ABERTO > 0 ORDER BY X.CHAVE";

// The advances whose balance may become a reimbursement: the order's at their full value when only the
// order's advances are offered, else at what is still free of them, with the group's advances of other
// orders.
const char* kSqlTempRessarcimento =
    "SELECT X.SEQUENCIAL_TITULO_PAGAR, X.VALOR AS VALOR_SALDO, X.RESSARCIMENTO_ABERTO,\n"
    "       X.VALOR - X.RESSARCIMENTO_ABERTO AS VALOR FROM (\n"
    "SELECT A.SEQUENCIAL_TITULO_PAGAR,\n"
    "       CASE WHEN :EXIBIR_SOMENTE_ADIANTAMENTO_OC = 1 THEN NVL(A.VALOR, 0) ELSE " LIVRE_ADIANTAMENTO_ORDEM " END AS VALOR,\n"
    "       0 AS RESSARCIMENTO_ABERTO, A.ID_ADIANTAMENTO_COMPRA_GADO AS ORDEM_LISTA\n"
    "  FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM\n"
    "UNION ALL\n"
    "SELECT Y.SEQUENCIAL_TITULO_PAGAR, Y.VALOR, Y.RESSARCIMENTO_ABERTO, Y.CHAVE FROM (\n" ADIANTAMENTOS_OUTRAS_ORDENS(LIVRE_ADIANTAMENTO_ORDEM)
    ") Y\n"
    ") X ORDER BY X.ORDEM_LISTA";

#undef ADIANTAMENTOS_OUTRAS_ORDENS
#undef LIVRE_ADIANTAMENTO_ORDEM

}  // namespace

const char* SqlAdiantamentosDisponiveis() { return kSqlAdiantamentos; }

void PreparaTempAdiantamentos() {
    db::Connection& c = conexao();
    c.execute("CREATE TEMP TABLE IF NOT EXISTS \"KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\" (ID_ORDEM_COMPRA_GADO NUMBER)");
    const db::ResultSet rs = c.select("SELECT * FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE 1 = 0");
    for (const char* col : {"ID_ACERTO NUMBER", "SEQUENCIAL_NOTA_ENTRADA NUMBER", "CODIGO_EMPENHO NUMBER", "VALOR NUMBER",
                            "TIPO VARCHAR2(20)", "ID_ADIANTAMENTO_COMPRA_GADO NUMBER", "TITULO_PAGAR NUMBER",
                            "VALOR_RESSARCIMENTO NUMBER", "VALOR_MAXIMO NUMBER", "SEQUENCIAL_TITULO_PAGAR NUMBER"}) {
        const QString nome = QString::fromLatin1(col).section(' ', 0, 0);
        if (rs.columnIndex(nome) < 0)
            c.execute(QString("ALTER TABLE temp.\"KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\" ADD %1").arg(QString::fromLatin1(col)));
    }
}

SubTotalAcerto CalculaSubTotalAcerto(double idAcerto, double empresa, double ordem, double adiantamentoIcms,
                                     double aliquotaFunrural, const QString& uf, double despesa, double quantidadeItens,
                                     double valorIncentivo) {
    calculo::EntradaSubtotal e;
    e.idAcerto = idAcerto;
    e.idOrdem = ordem;
    e.codigoEmpresa = empresa;
    e.aliquota = aliquotaFunrural;
    e.despesa = despesa;
    e.uf = uf;
    e.adiantamentoIcms = adiantamentoIcms;
    e.quantidadeItem = int(quantidadeItens);
    e.incentivo = valorIncentivo;
    e.pessoaJuridica =
        conexao().scalar("SELECT NVL(ACERTO_PESSOA_JURIDICA, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}}).toInt() ==
        1;
    const calculo::Subtotal s = calculo::calculaSubtotal(conexao(), e);
    return {s.subtotalNota, s.funrural};
}

TF_FaturamentoDetalheDesconto::TF_FaturamentoDetalheDesconto(QWidget* owner, PortaParametrosAcerto porta)
    : TF_Single_Form5(owner, "F_FaturamentoDetalheDesconto"), p_(std::move(porta)) {
    setCaption("Parâmetros para o Acerto");
    PreparaTempAdiantamentos();
    B_Sair->setVisible(false);
    B_Ok = new ui::SpeedButton(this, "B_Ok", "&Ok", "Confirma o lançamento do adiantamento");
    B_Ok->onClick = [this](QObject*) { B_OkClick(); };
    corpo->addWidget(B_Ok);
    Q_Adiantamento = new db::Query();
    Q_Adiantamento->setSql(kSqlAdiantamentos);
    DS_Adiantamento = new db::DataSource(Q_Adiantamento);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Adiantamento);
    DBGrid1->addColumn("CHAVE", "Chave Título Pagar", 130);
    DBGrid1->addColumn("CODIGO_EMPENHO", "Conta Contábil", 120);
    DBGrid1->addColumn("VALOR", "Valor", 110);
    DBGrid1->addColumn("RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto", 170);
    DBGrid1->addColumn("DESC_TIPO", "Tipo", 200);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->onDblClick = [this](QObject*) { B_AdicionaClick(); };
    corpo->addWidget(DBGrid1);
    auto* linha = ui::addRow(corpo);
    NumEdit1 = ui::labelled(linha, "Despesa", new ui::NumericEdit(this, "NumEdit1"));
    NumEdit2 = ui::labelled(linha, "Adiantamento de ICMS", new ui::NumericEdit(this, "NumEdit2"));
    NumEdit3 = ui::labelled(linha, "Adiantamento de Compra", new ui::NumericEdit(this, "NumEdit3"));
    NumEdit2->setReadOnly(true);
    NumEdit3->setReadOnly(true);
    B_Adiciona = new ui::SpeedButton(this, "B_Adiciona", "&Adiciona");
    B_Remove = new ui::SpeedButton(this, "B_Remove", "&Remove");
    B_Adiciona->onClick = [this](QObject*) { B_AdicionaClick(); };
    B_Remove->onClick = [this](QObject*) { B_RemoveClick(); };
    linha->addWidget(B_Adiciona);
    linha->addWidget(B_Remove);
    Q_TempAdiantamentoNotaEntrada = new db::Query();
    Q_TempAdiantamentoNotaEntrada->setSql(
        "SELECT T.*, CASE WHEN T.TIPO IN ('ICMS COMPRA', 'FINANCEIRO') THEN 1 ELSE 0 END AS TITULO_PAGAR_CALC,\n"
        "       CASE WHEN T.TIPO = 'FINANCEIRO' THEN 'FINANCEIRO' ELSE 'ORDEM COMPRA - ' || T.TIPO END AS DESC_TIPO,\n"
        "       SUM(T.VALOR) OVER () AS VALOR_TOTAL\n"
        "  FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T WHERE T.ID_ORDEM_COMPRA_GADO = :ORDEM\n"
        " ORDER BY T.ID_ADIANTAMENTO_COMPRA_GADO");
    DS_TempAdiantamentoNotaEntrada = new db::DataSource(Q_TempAdiantamentoNotaEntrada);
    DBGrid2 = new ui::DBGrid(this, "DBGrid2");
    DBGrid2->setDataSource(DS_TempAdiantamentoNotaEntrada);
    DBGrid2->addColumn("ID_ADIANTAMENTO_COMPRA_GADO", "Chave Título Pagar", 130);
    DBGrid2->addColumn("CODIGO_EMPENHO", "Conta Contábil", 120);
    DBGrid2->addColumn("VALOR", "Valor", 110);
    DBGrid2->addColumn("DESC_TIPO", "Tipo", 200);
    for (const char* c : {"ID_ADIANTAMENTO_COMPRA_GADO", "CODIGO_EMPENHO", "DESC_TIPO"})
        DBGrid2->setColumnReadOnly(DBGrid2->columnOfField(c), true);
    DBGrid2->setRowSelect(true);
    DBGrid2->setMultiSelect(true);
    DBGrid2->onDblClick = [this](QObject*) { B_RemoveClick(); };
    // A typed amount is kept in the grid until it is posted: leaving its column or the grid posts it.
    Q_TempAdiantamentoNotaEntrada->cachedUpdates = true;
    Q_TempAdiantamentoNotaEntrada->beforePost = [this](db::Query& q) { recusaValorAcimaDoMaximo(q); };
    Q_TempAdiantamentoNotaEntrada->afterPost = [this](db::Query& q) { gravaValor(q); };
    DBGrid2->onColExit = [this](ui::DBGrid& g, int coluna) {
        if (coluna >= 0 && coluna < g.columnCount() && g.column(coluna).fieldName == "VALOR") postaValorPendente();
    };
    DBGrid2->onExit = [this](QObject*) { postaValorPendente(); };
    corpo->addWidget(DBGrid2);
    // Enter anywhere, a cell being typed included, confirms; Esc does nothing.
    keyPreview = true;
    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) key = 0;
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        B_Ok->click();
    };
    onCloseQuery = [this](ui::Form&, bool& pode) { pode = Fecha(); };
    finishCreate();
}

TF_FaturamentoDetalheDesconto::~TF_FaturamentoDetalheDesconto() {
    runDestroy();
    delete DS_Adiantamento;
    delete DS_TempAdiantamentoNotaEntrada;
    delete Q_Adiantamento;
    delete Q_TempAdiantamentoNotaEntrada;
}

void TF_FaturamentoDetalheDesconto::reabre() {
    Q_Adiantamento->close();
    Q_Adiantamento->paramByName("ORDEM").setValue(p_.ordem);
    Q_Adiantamento->paramByName("CODIGO_FORNECEDOR").setValue(p_.codigoPecuarista);
    Q_Adiantamento->paramByName("CODIGO_EMPRESA").setValue(p_.empresa);
    Q_Adiantamento->paramByName("EXIBIR_SOMENTE_ADIANTAMENTO_OC").setValue(v_exibir_somente_adiantamento_ordem_compra);
    Q_Adiantamento->open();
    Q_TempAdiantamentoNotaEntrada->close();
    Q_TempAdiantamentoNotaEntrada->paramByName("ORDEM").setValue(p_.ordem);
    Q_TempAdiantamentoNotaEntrada->open();
    NumEdit2->setValue(conexao()
                           .scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\n"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO NOT IN ('COMPRA', 'FINANCEIRO')",
                                   {{"O", p_.ordem}})
                           .toDouble());
    NumEdit3->setValue(conexao()
                           .scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\n"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO IN ('COMPRA', 'FINANCEIRO')",
                                   {{"O", p_.ordem}})
                           .toDouble());
}

void TF_FaturamentoDetalheDesconto::FormShow() {
    v_exibir_somente_adiantamento_ordem_compra =
        conexao()
            .scalar("SELECT NVL(ADIANTAMENTO_ORDEM_COMPRA, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", p_.empresa}})
            .toInt();
    TF_Single_Form5::FormShow();
    ParametrosConfirmados = 0;
    if (situacao_lote.isEmpty()) situacao_lote = p_.modo.isEmpty() ? "C" : p_.modo;
    reabre();
    if (NumEdit2->value() == 0)
        conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO <> 'COMPRA'\n"
                          "   AND TIPO <> 'FINANCEIRO'",
                          {{"O", p_.ordem}});
    if (NumEdit3->value() == 0)
        conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO = 'COMPRA'",
                          {{"O", p_.ordem}});
    reabre();
    // Only the order's own advances: their staged amounts are taken whole. Otherwise "Valor" is typed, drawn
    // black on yellow.
    const bool editavel = v_exibir_somente_adiantamento_ordem_compra != 1;
    DBGrid2->setReadOnly(!editavel);
    const int valor = DBGrid2->columnOfField("VALOR");
    DBGrid2->column(valor).color = editavel ? QColor(Qt::yellow) : QColor();
    DBGrid2->queryModel()->columnChanged(valor);
}

void TF_FaturamentoDetalheDesconto::B_AdicionaClick() {
    db::Query& q = *Q_Adiantamento;
    for (db::Bookmark b : DBGrid1->selectedRows()) {
        if (!q.bookmarkValid(b)) continue;
        q.gotoBookmark(b);
        const QVariant chave = q.fieldByName("CHAVE").value();
        const bool usado =
            conexao()
                .scalar("SELECT (SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
                        "         AND SEQUENCIAL_TITULO_PAGAR = :C) + (SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\n"
                        "         WHERE ID_ADIANTAMENTO_COMPRA_GADO = :C) FROM DUAL",
                        {{"N", p_.notaEntrada}, {"C", chave}})
                .toInt() > 0;
        if (usado) {
            ui::showMessage("Este adiantamento já foi adicionado parcialmente neste Acerto! Exclua e efetue um único "
                            "lançamento com o valor total.",
                            ui::MessageKind::Warning, "Atenção");
            break;
        }
        const QString tipo = q.fieldByName("TIPO").asString();
        const db::ResultSet t = conexao().select(
            "SELECT DATA_BAIXA, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :C", {{"C", chave}});
        const bool liquidado = !t.rows.isEmpty() && !t.rows[0].value(0).isNull();
        // Earlier links of the advance's budget item in this order's settlements: the staged rows of that
        // budget item take the advance's value with the first of them.
        const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value();
        const db::ResultSet anteriores = conexao().select(
            "SELECT L.VALOR FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA L WHERE NVL(L.CODIGO_EMPENHO, -1) = NVL(:E, -1)\n"
            "   AND L.SEQUENCIAL_NOTA_ENTRADA IN (SELECT A.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO A\n"
            "        WHERE A.ID_ORDEM_COMPRA_GADO = :O AND A.SITUACAO_ACERTO = 'C')\n"
            "UNION ALL\n"
            "SELECT L.VALOR FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA L WHERE NVL(L.CODIGO_EMPENHO, -1) = NVL(:E, -1)\n"
            "   AND L.ID_ACERTO IN (SELECT A.ID_ACERTO FROM KORVA_PEC.ACERTO A\n"
            "        WHERE A.ID_ORDEM_COMPRA_GADO = :O AND A.SITUACAO_ACERTO = 'R')",
            {{"E", empenho}, {"O", p_.ordem}});
        const bool temporariosVazios =
            conexao().scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
                             {{"O", p_.ordem}}).toInt() == 0;
        if (!anteriores.rows.isEmpty() && !temporariosVazios) {
            if (!liquidado) {
                ui::showMessage("O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!",
                                ui::MessageKind::Error);
                break;
            }
            // Only this order's staged rows change.
            conexao().execute("UPDATE KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :V WHERE ID_ORDEM_COMPRA_GADO = :O\n"
                              "   AND NVL(CODIGO_EMPENHO, -1) = NVL(:E, -1)",
                              {{"V", q.fieldByName("VALOR").asFloat() + anteriores.rows[0].value(0).toDouble()},
                               {"O", p_.ordem},
                               {"E", empenho}});
            continue;
        }
        if (!tipo.contains("ICMS")) {
            if (!liquidado) {
                ui::showMessage("O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!",
                                ui::MessageKind::Error);
                break;
            }
        } else if (!liquidado) {
            const QDate hoje = DataHoraServidor().date();
            if (t.rows.isEmpty() || db::fromJulian(t.rows[0].value(1).toDouble()).date() < hoje) {
                ui::showMessage(QString("O adiantamento está vencido! Efetue a liquidação do título %1 para poder inclui-lo no acerto!")
                                    .arg(chave.toString()),
                                ui::MessageKind::Error);
                break;
            }
        }
        const double disponivel = q.fieldByName("VALOR").asFloat() - q.fieldByName("RESSARCIMENTO_ABERTO").asFloat();
        conexao().execute(
            "INSERT INTO KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (CODIGO_EMPENHO, VALOR, VALOR_MAXIMO, TIPO, ID_ORDEM_COMPRA_GADO,\n"
            " ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR) VALUES (:E, :V, :V, :T, :O, :C, :TP, :S)",
            {{"E", q.fieldByName("CODIGO_EMPENHO").value()},
             {"V", disponivel},
             {"T", tipo},
             {"O", p_.ordem},
             {"C", chave},
             {"TP", q.fieldByName("TITULO_PAGAR").value()},
             {"S", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    }
    DBGrid1->clearSelectedRows();
    reabre();
}

void TF_FaturamentoDetalheDesconto::B_RemoveClick() {
    db::Query& q = *Q_TempAdiantamentoNotaEntrada;
    for (db::Bookmark b : DBGrid2->selectedRows()) {
        if (!q.bookmarkValid(b)) continue;
        q.gotoBookmark(b);
        const QVariant chave = q.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value();
        conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O\n"
                          "   AND ID_ADIANTAMENTO_COMPRA_GADO = :C AND TIPO = :T",
                          {{"O", p_.ordem}, {"C", chave}, {"T", q.fieldByName("TIPO").value()}});
        if (q.fieldByName("TITULO_PAGAR_CALC").asInteger() == 1) {
            conexao().execute("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :C AND SEQUENCIAL_NOTA_ENTRADA = :N",
                              {{"C", chave}, {"N", p_.notaEntrada}});
            conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :C\n"
                              "   AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL",
                              {{"C", chave}});
        }
    }
    DBGrid2->clearSelectedRows();
    reabre();
}

void TF_FaturamentoDetalheDesconto::recusaValorAcimaDoMaximo(db::Query& q) {
    const double novo = q.fieldByName("VALOR").asFloat(), maximo = q.fieldByName("VALOR_MAXIMO").asFloat();
    if (novo <= maximo) return;
    ui::showMessage("Operação não permitida! O Valor informado " + valor(novo) + " é maior que o valor máximo " + valor(maximo) +
                        " (Valor - Ressarcimento em Aberto).",
                    ui::MessageKind::Warning, "Atenção");
    ui::silentAbort();
}

void TF_FaturamentoDetalheDesconto::gravaValor(db::Query& q) {
    // Only the staged row of this order and this advance changes.
    conexao().execute("UPDATE KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :V WHERE ID_ORDEM_COMPRA_GADO = :O\n"
                      "   AND ID_ADIANTAMENTO_COMPRA_GADO = :C AND NVL(CODIGO_EMPENHO, -1) = NVL(:E, -1)",
                      {{"V", q.fieldByName("VALOR").value()},
                       {"O", p_.ordem},
                       {"C", q.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value()},
                       {"E", q.fieldByName("CODIGO_EMPENHO").value()}});
    q.cancelUpdates();
    reabre();
}

void TF_FaturamentoDetalheDesconto::postaValorPendente() {
    db::Query& q = *Q_TempAdiantamentoNotaEntrada;
    DBGrid2->postEditor();
    if (q.active() && q.state() != db::DataSetState::Browse && !q.fieldByName("VALOR").isNull()) q.post();
}

void TF_FaturamentoDetalheDesconto::B_OkClick() {
    // The amount being typed counts: the speed button takes no focus from the grid.
    postaValorPendente();
    V_ValorBrutoRessarcimento = 0;
    db::Database* base = db::defaultDatabase();
    try {
        if (situacao_lote == "R")
            recalculaModoR();
        else
            recalculaModoC();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        ParametrosConfirmados = 0;
        throw;
    }
}

TF_FaturamentoDetalheDesconto::Dados TF_FaturamentoDetalheDesconto::dados(db::Query& linha) {
    db::Connection& c = conexao();
    Dados d;
    d.idAcerto = linha.fieldByName("ID_ACERTO").asFloat();
    // A column the calling window's query does not carry is read from the stored settlement.
    auto campo = [&](const char* nome) -> QVariant {
        if (db::Field* f = linha.findField(nome)) return f->value();
        return c.scalar(QString("SELECT %1 FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A").arg(QString::fromLatin1(nome)),
                        {{"A", d.idAcerto}});
    };
    d.pessoaJuridica = campo("ACERTO_PESSOA_JURIDICA").toInt();
    d.valorIncentivo = campo("VALOR_INCENTIVO").toDouble();
    d.icmsOrigem = campo("ICMS_ORIGEM").toDouble();
    d.valorLiquidoAcerto = campo("VALOR_LIQUIDO").toDouble();
    const db::ResultSet estado =
        c.select(calculo::SqlEstadoPropriedade(), {{"ID_PROPRIEDADE_RURAL", campo("ID_PROPRIEDADE_RURAL")}});
    d.uf = estado.rows.isEmpty() ? QString() : estado.rows[0].value(1).toString();
    d.quantidadeItens = calculo::quantidadeItens(c, d.idAcerto, p_.numeroLote);
    d.imprimeDespesasAcessorias =
        c.scalar("SELECT NVL(IMPRIME_DESPESAS_ACESSORIAS, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", p_.empresa}})
            .toInt();
    if (d.pessoaJuridica == 1) {
        // The detail window's note of the settlement (its first one when none is current): its value less its
        // Funrural, and the advances deducted in it.
        const db::ResultSet nota = c.select(
            "SELECT F.SEQUENCIAL_NOTA_ENTRADA, NVL(F.VALOR_LIQUIDO, A.VALOR_LIQUIDO) FROM KORVA_PEC.ACERTO_NOTA_FISCAL F LEFT JOIN "
            "KORVA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO WHERE F.ID_ACERTO = :A AND (:N = 0 OR F.SEQUENCIAL_NOTA_ENTRADA = :N) "
            "ORDER BY F.ID_ACERTO_NOTA_FISCAL",
            {{"A", d.idAcerto}, {"N", p_.notaEntrada}});
        const double seq = nota.rows.isEmpty() ? p_.notaEntrada : nota.rows[0].value(0).toDouble();
        d.valorLiquidoNotaPJ = nota.rows.isEmpty() ? 0 : nota.rows[0].value(1).toDouble();
        d.adiantamentosNotaPJ = calculo::valorAdiantamentoNotaFiscalPessoaJuridica(c, seq, d.idAcerto);
    }
    return d;
}

void TF_FaturamentoDetalheDesconto::recalculaModoC() {
    db::Query& s = *p_.acerto;
    const double E = NumEdit1->value(), Ic = NumEdit2->value(), Pu = NumEdit3->value();
    const Dados dd = dados(s);
    const double idAcerto = dd.idAcerto;
    const double vinculados =
        conexao()
            .scalar("SELECT NVL(SUM(L.VALOR), 0) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA L WHERE L.SEQUENCIAL_NOTA_ENTRADA IN\n"
                    " (SELECT F.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = :A)",
                    {{"A", idAcerto}})
            .toDouble();
    if (s.state() == db::DataSetState::Browse) s.edit();
    s.fieldByName("VALOR_ADIANTAMENTO").setValue(vinculados);
    const double adiantamentoCompra = s.fieldByName("ADIANTAMENTO_COMPRA").asFloat();
    const double D = E + s.fieldByName("VALOR_DESPESAS").asFloat();
    const double I = Ic + (vinculados - adiantamentoCompra);
    const double C = Pu + adiantamentoCompra;
    const double icmsOrigem = dd.icmsOrigem;
    const double F = I > 0 && icmsOrigem > 0 ? std::max(0.0, I - icmsOrigem) : 0;
    const double P = dd.pessoaJuridica == 1 ? dd.adiantamentosNotaPJ + Pu : 0;
    if (D + C + I <= 0) {
        ParametrosConfirmados = 1;
        return;
    }
    const int livre = conexao()
                          .scalar("SELECT NVL(FUNRURAL_LIVRE, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                                  {{"O", p_.ordem}})
                          .toInt();
    const SubTotalAcerto st =
        CalculaSubTotalAcerto(idAcerto, p_.empresa, p_.ordem, icmsOrigem + F, livre ? 0 : s.fieldByName("ALIQUOTA_FUNRURAL").asFloat(),
                              dd.uf, D, dd.quantidadeItens, dd.valorIncentivo);
    const double G = st.subTotal, Fr = st.funrural;
    double N = G - C;
    if (dd.imprimeDespesasAcessorias == 1 && I > 0) N -= I;
    V_ValorBrutoRessarcimento = G;
    if (p_.ressarcimentoAutomatico != "N" && V_Valor_Fundesa > 0) {
        if (V_Valor_Fundesa <= N) N -= V_Valor_Fundesa;
        if (V_ValorBrutoRessarcimento >= V_Valor_Fundesa) V_ValorBrutoRessarcimento -= V_Valor_Fundesa;
    }
    if (v_exibir_somente_adiantamento_ordem_compra == 0) V_ValorBrutoRessarcimento = 0;
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) base->startTransaction();
    if (livre) s.fieldByName("ALIQUOTA_FUNRURAL").setValue(0);
    verificaAdiantamentos(s, dd, G, C, I, D, P, true);
    double q = 0;
    if (p_.ressarcimentoAutomatico != "N") {
        const QList<Ressarcimento> partes = ressarcimentos();
        if (!partes.isEmpty()) {
            for (const Ressarcimento& r : partes) q += r.valor;
            if (q > 0 && p_.ressarcimentoAutomatico == "P" &&
                ui::ask("O(s) adiantamento(s) selecionado(s) possui(em) um saldo de (R$ " + valor(q) + ").\r\n Deseja gerar um "
                        "ressarcimento com base nesse valor?",
                        ui::Buttons::YesNo, ui::mrNone, "Atenção!", ui::MessageKind::Warning) != ui::mrYes)
                q = 0;
            if (q > 0) distribuiRessarcimento(partes);
            if (v_exibir_somente_adiantamento_ordem_compra == 1 && N < 0) N = 0;
        }
        V_ValorBrutoRessarcimento = 0;
    }
    s.fieldByName("VALOR_BRUTO").setValue(G);
    s.fieldByName("VALOR_ADIANTAMENTO").setValue(vinculados + C + (I > 0 ? I : 0));
    s.fieldByName("ICMS_ORIGEM_FRETE").setValue(F);
    s.fieldByName("VALOR_LIQUIDO").setValue(N);
    s.fieldByName("VALOR_DESPESAS").setValue(D);
    s.fieldByName("VALOR_FUNRURAL").setValue(Fr);
    s.fieldByName("ADIANTAMENTO_COMPRA").setValue(C);
    s.fieldByName("VALOR_RESSARCIMENTO").setValue(q);
    if (p_.posta) p_.posta();
    if (base->inTransaction()) base->commit();
    ParametrosConfirmados = 1;
    setModalResult(ui::mrOk);
}

void TF_FaturamentoDetalheDesconto::recalculaModoR() {
    db::Query& o = *p_.acerto;
    const double E = NumEdit1->value(), Ic = NumEdit2->value(), Pu = NumEdit3->value();
    const Dados dd = dados(o);
    if (o.state() == db::DataSetState::Browse) o.edit();
    const double adiantamentoCompra = o.fieldByName("ADIANTAMENTO_COMPRA").asFloat();
    const double D = E + o.fieldByName("VALOR_DESPESAS").asFloat();
    const double I = Ic + (o.fieldByName("VALOR_ADIANTAMENTO").asFloat() - adiantamentoCompra);
    const double C = Pu + adiantamentoCompra;
    const double P = dd.pessoaJuridica == 1 ? dd.adiantamentosNotaPJ + Pu : 0;
    if (D + C + I <= 0) {
        ParametrosConfirmados = 1;
        return;
    }
    const SubTotalAcerto st = CalculaSubTotalAcerto(dd.idAcerto, p_.empresa, p_.ordem, I, o.fieldByName("ALIQUOTA_FUNRURAL").asFloat(),
                                                    dd.uf, D, dd.quantidadeItens, dd.valorIncentivo);
    double G = st.subTotal;
    if (I == 0) G += dd.icmsOrigem;
    double N = G - C;
    if (dd.imprimeDespesasAcessorias == 1) N -= I;
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) base->startTransaction();
    o.fieldByName("VALOR_BRUTO").setValue(G);
    o.fieldByName("VALOR_ADIANTAMENTO").setValue(C + I);
    o.fieldByName("VALOR_LIQUIDO").setValue(N);
    o.fieldByName("VALOR_DESPESAS").setValue(D);
    o.fieldByName("VALOR_FUNRURAL").setValue(st.funrural);
    o.fieldByName("ADIANTAMENTO_COMPRA").setValue(C);
    verificaAdiantamentos(o, dd, G, C, I, D, P, false);
    if (p_.posta) p_.posta();
    if (base->inTransaction()) base->commit();
    ParametrosConfirmados = 1;
    setModalResult(ui::mrOk);
}

void TF_FaturamentoDetalheDesconto::verificaAdiantamentos(db::Query& linha, const Dados& d, double G, double C, double I, double D,
                                                          double P, bool modoC) {
    auto recusa = [&](const QString& m) {
        linha.cancel();
        linha.edit();
        throw std::runtime_error((m + "! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada").toStdString());
    };
    if (d.pessoaJuridica == 1) {
        if (d.valorLiquidoNotaPJ < P)
            recusa("Operação não permitida! O Valor do Adiantamento (" + valor(P) +
                   ") é maior que o Valor da Nota Fiscal Pessoa Jurídica menos Valor Funrural (" + valor(d.valorLiquidoNotaPJ) + ")");
        if (modoC && d.valorLiquidoAcerto < P)
            recusa("Operação não permitida! O Valor do Adiantamento (" + valor(P) +
                   ") é maior que o Valor da Nota Fiscal Pessoa Jurídica menos valor Funrural (" + valor(d.valorLiquidoNotaPJ) +
                   ") e/ou maior que o valor liquido do Acerto (" + valor(d.valorLiquidoAcerto) + ")");
        return;
    }
    // The situation mode compares the amounts as they are; the settlement document to two decimals and only
    // when other advances than the order's may be picked.
    const bool excede = modoC ? v_exibir_somente_adiantamento_ordem_compra == 0 && round2(G + D) < round2(C + I + D)
                              : G + D < D + C + I;
    if (!excede) return;
    if (D != 0)
        recusa("Operação não permitida! O Valor do Adiantamento (" + valor(C + I) + ") mais o Valor das Despesas (" + valor(D) +
               ") é maior que o Valor Bruto do Acerto (" + valor(G) + ")");
    recusa("Operação não permitida! O Valor do Adiantamento (" + valor(C + I) + ") é maior que o Valor Bruto do Acerto (" +
           valor(G) + ")");
}

QList<TF_FaturamentoDetalheDesconto::Ressarcimento> TF_FaturamentoDetalheDesconto::ressarcimentos() {
    // The advances in list order; only those picked for this settlement (a staged row with their payable)
    // take part. With the order's own advances only, the gross value is consumed advance by advance and
    // what exceeds it is reimbursed; otherwise what is still free of each picked advance is.
    const db::ResultSet lista = conexao().select(
        kSqlTempRessarcimento, {{"ORDEM", p_.ordem},
                                {"CODIGO_EMPRESA", p_.empresa},
                                {"CODIGO_FORNECEDOR", p_.codigoPecuarista},
                                {"EXIBIR_SOMENTE_ADIANTAMENTO_OC", v_exibir_somente_adiantamento_ordem_compra}});
    QList<Ressarcimento> partes;
    double restante = V_ValorBrutoRessarcimento;
    for (const auto& r : lista.rows) {
        const QVariant titulo = r.value(0);
        const double v = r.value(3).toDouble();
        if (titulo.isNull() || v <= 0) continue;
        const bool escolhido = conexao()
                                   .scalar("SELECT COUNT(*) FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O\n"
                                           "   AND SEQUENCIAL_TITULO_PAGAR = :T",
                                           {{"O", p_.ordem}, {"T", titulo}})
                                   .toInt() > 0;
        if (!escolhido) continue;
        double parte = v;
        if (v_exibir_somente_adiantamento_ordem_compra == 1) {
            parte = std::max(0.0, v - restante);
            restante = std::max(0.0, restante - v);
        }
        partes << Ressarcimento{titulo, parte};
    }
    return partes;
}

void TF_FaturamentoDetalheDesconto::distribuiRessarcimento(const QList<Ressarcimento>& partes) {
    for (const Ressarcimento& r : partes)
        conexao().execute("UPDATE KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR_RESSARCIMENTO = :R WHERE ID_ORDEM_COMPRA_GADO = :O\n"
                          "   AND SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"R", r.valor}, {"O", p_.ordem}, {"T", r.titulo}});
}

bool TF_FaturamentoDetalheDesconto::Fecha() {
    if (ParametrosConfirmados == 1) {
        postaValorPendente();
        if (p_.confirmados) p_.confirmados(NumEdit1->value(), NumEdit2->value(), NumEdit3->value());
        const double total = Q_Adiantamento->isEmpty() ? 0 : Q_Adiantamento->fieldByName("VALOR_TOTAL").asFloat();
        if (!Q_Adiantamento->isEmpty() && NumEdit2->value() + NumEdit3->value() == 0 && 0 < round2(total) &&
            ui::ask("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?") != ui::mrYes)
            return false;
        return true;
    }
    // Closed without a confirmed OK: the session's staged advances go.
    conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    return true;
}
