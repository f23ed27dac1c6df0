/*
 * Replaces the titles listed in a write-off with new titles of the same total. The window shows
 * the origin rows, which belong to the write-off window's query, above the destination titles,
 * held in a query with cached updates that the detail window edits row by row. Confirming compares
 * the two totals, records the conversion, its items and the settlement of the origins in one
 * transaction, then hands over to the write-off window. Cancelling or closing goes through Desfaz
 * instead, and the flags transacaoPropria, confirmado and desfeita decide what is undone and that
 * it is undone once.
 */
#include "finance/receivables/recebimento_titulo_conversao.h"

#include "finance/receivables/recebimento_titulo.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }
// Dereferences the global without a test: this window can be built and used only while the
// write-off window exists.
TF_Recebimento_Titulo& baixa() { return *F_Recebimento_Titulo; }
// Rounds to two decimals as text, so that amounts can be compared without binary fractions: 0.1 +
// 0.2 is not exactly 0.3 in a double, yet both give "0.30".
QString centavos(double v) { return db::formatFloat(",##0.00", v); }

// The one list behind both the INSERT and the UPDATE. Each name is also used as a parameter name,
// so it must be a field of Q_Titulo_Destino too. The key must stay in the list followed directly
// by its comma, because the UPDATE is built by removing exactly that text.
const char* const kColunas =
    "SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPENHO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL,\n"
    "  DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO,\n"
    "  ORIGEM, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, NUMERO_TITULO_BANCO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA_ORIGEM,\n"
    "  CODIGO_INDICE, CODIGO_BANCO, JUROS, JUROS_BANCO, JUROS_CHEQUE, JUROS_DINHEIRO, OBSERVACAO, SITUACAO,\n"
    "  CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA";

// Expands a format once per column and joins the results. For "A, B" the format ":%1" gives ":A,
// :B" and "%1 = :%1" gives "A = :A, B = :B". Names are trimmed because the list contains line
// breaks, and it is split at every comma, so an expression with commas inside can't be used as a
// column.
QString parametros(const QString& colunas, const QString& formato) {
    QStringList r;
    for (QString c : colunas.split(',')) {
        c = c.trimmed();
        r << QString(formato).replace("%1", c);
    }
    return r.join(", ");
}

// A look-up button beside a field: its search dialog, the chosen column into the field, then the field's exit.
ui::SpeedButton* pesquisa(TF_DetailGrid2* f, QHBoxLayout* l, ui::DBEdit* campo, const char* nome, QString sql,
                          int resultado, bool palavra, std::function<void()> saida,
                          std::function<void(db::Query&)> parametros = {}) {
    auto* b = new ui::SpeedButton(f, nome, "...");
    // Inserted directly after the field, so a label already standing there moves one place to the
    // right and the order becomes field, button, label.
    l->insertWidget(l->indexOf(campo) + 1, b);
    // Captures by copy, because the button and the key handler keep this lambda after the function
    // has returned.
    const auto acao = [f, campo, sql, resultado, palavra, saida, parametros] {
        TF_PesquisaGlobal dlg(f);
        dlg.Query->setSql(sql);
        if (parametros) parametros(*dlg.Query);
        dlg.ResultField = resultado;
        dlg.WordSearch = palavra;
        const QVariant v = dlg.Open();
        // A dialog closed without a choice leaves both the row and its edit state untouched.
        if (v.isNull() || !v.isValid() || !f->MainTable) return;
        // Puts the row into edit only once there is a value to write, so merely opening the search
        // doesn't mark it as changed.
        if (f->MainTable->state() == db::DataSetState::Browse) f->MainTable->edit();
        // Takes the target from the editor's own binding, so the value lands in the column that
        // the editor shows.
        f->MainTable->fieldByName(campo->link().fieldName()).setValue(v);
        // Called directly because the value was set by code: the exit handler is what refreshes
        // the description beside the field.
        saida();
    };
    b->onClick = [acao](QObject*) { acao(); };
    campo->onKeyDown = [b, acao](QObject*, int& key, Qt::KeyboardModifiers) {
        // F3 follows the button's state, so disabling the button also blocks the shortcut.
        if (key == Qt::Key_F3 && b->isEnabled()) acao();
    };
    // Sets the field's exit handler, so a field wired through here must get its exit logic as the
    // saida argument; another assignment to onExit would replace it.
    campo->onExit = [saida](QObject*) { saida(); };
    return b;
}

// Guards the exit handlers: they also run when the user merely tabs through a row in Browse, where
// assigning a field is not allowed.
bool editando(db::Query& q) { return q.state() != db::DataSetState::Browse; }

}  // namespace

// ---- Detail: one destination title -------------------------------------------------------------------------

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner, db::DataSource* ds)
    : TF_DetailGrid2(owner, "F_Recebimento_Titulo_Conversao_Detalhe") {
    setCaption("Detalhes Recebimento");
    // The column name doubles as the widget name; the date variant below takes a separate one.
    const auto campo = [&](QHBoxLayout* l, const QString& rotulo, const char* f) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, f));
        e->bind(ds, f);
        return e;
    };
    const auto data = [&](QHBoxLayout* l, const QString& rotulo, const char* nome, const char* f) {
        auto* e = ui::labelled(l, rotulo, new ui::DBDateEdit(this, nome));
        e->bind(ds, f);
        return e;
    };
    QHBoxLayout* l = ui::addRow(Corpo);
    CODIGO_EMPRESA_LOCAL = campo(l, "Local", "CODIGO_EMPRESA_LOCAL");
    CODIGO_EMPRESA = campo(l, "Empresa", "CODIGO_EMPRESA");
    NUMERO_TITULO = campo(l, QString::fromUtf8("Número"), "NUMERO_TITULO");
    DBT_Chave = ui::labelled(l, "Chave", new ui::DBText(this, "DBT_Chave"));
    DBT_Chave->bind(ds, "SEQUENCIAL_TITULO_RECEBER");
    // The client is the converted titles' own: shown, not typed.
    CODIGO_CLIENTE = campo(l, "Cliente", "CODIGO_CLIENTE");
    CODIGO_CLIENTE->setReadOnly(true);
    Label_Cliente = new ui::Label(this, "Label_Cliente");
    l->addWidget(Label_Cliente, 1);
    l = ui::addRow(Corpo);
    Label_Empenho = new ui::Label(this, "Label_Empenho", "Empenho");
    l->addWidget(Label_Empenho);
    // Built without the helper because its caption is a label of its own, which FormShow changes
    // with the chart of accounts setting.
    CODIGO_EMPENHO = new ui::DBEdit(this, "CODIGO_EMPENHO");
    CODIGO_EMPENHO->bind(ds, "CODIGO_EMPENHO");
    l->addWidget(CODIGO_EMPENHO);
    CODIGO_BANCO = campo(l, "Banco", "CODIGO_BANCO");
    CODIGO_ESPECIE = campo(l, QString::fromUtf8("Espécie"), "CODIGO_ESPECIE");
    CODIGO_REPRESENTANTE = campo(l, "Agente", "CODIGO_REPRESENTANTE");
    ID_ESPECIE_COBRANCA = campo(l, QString::fromUtf8("Espécie Cobrança"), "ID_ESPECIE_COBRANCA");
    l = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 = data(l, QString::fromUtf8("Emissão"), "MovrenDBDateTimeEdit1", "DATA_EMISSAO");
    MovrenDBDateTimeEdit2 = data(l, "Vencimento Original", "MovrenDBDateTimeEdit2", "DATA_VENCIMENTO_ORIGINAL");
    MovrenDBDateTimeEdit3 = data(l, "Vencimento", "MovrenDBDateTimeEdit3", "DATA_VENCIMENTO");
    l = ui::addRow(Corpo);
    VALOR = campo(l, "Valor", "VALOR");
    MULTA = campo(l, "Multa", "MULTA");
    MORA_DIARIA = campo(l, QString::fromUtf8("Mora Diária"), "MORA_DIARIA");
    DESCONTO = campo(l, "Desconto", "DESCONTO");
    DBDateEdit4 = data(l, QString::fromUtf8("%  até"), "DBDateEdit4", "DATA_DESCONTO");
    l = ui::addRow(Corpo);
    CODIGO_INDICE = campo(l, "Moeda", "CODIGO_INDICE");
    DESPESAS = campo(l, "Despesas", "DESPESAS");
    NUMERO_TITULO_BANCO = campo(l, QString::fromUtf8("Nº Título Banco"), "NUMERO_TITULO_BANCO");
    OBSERVACAO = new ui::DBMemo(this, "OBSERVACAO");
    OBSERVACAO->bind(ds, "OBSERVACAO");
    OBSERVACAO->setMaxLength(1024);
    Corpo->addWidget(OBSERVACAO);
    // The title's origin, shown as the receivable editor shows it; the conversion decides it.
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup1", "Origem");
    MovrenDBRadioGroup1->setColumns(6);
    // Items and values are paired by position, so both lists must keep the same order. A new title
    // gets "D" in onNewRecord and therefore shows as "Diversos".
    MovrenDBRadioGroup1->setItems({"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento", "Conversão"});
    MovrenDBRadioGroup1->setValues({"D", "P", "F", "T", "A", "O"});
    MovrenDBRadioGroup1->bind(ds, "ORIGEM");
    MovrenDBRadioGroup1->setEnabled(false);
    Corpo->addWidget(MovrenDBRadioGroup1);

    // Shared by the two company searches. It lists only companies for which PERMISSAO_EMPRESA
    // returns 1.
    const QString empresas = "SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM KORVA_FIS.EMPRESA\n"
                             " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch AND KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 1";
    // Finds the rows by their position in Corpo: 0, 1 and 4 are the first, second and fifth rows
    // added above. A row or widget added before them shifts these numbers, and the casts would
    // then yield the wrong layout.
    QHBoxLayout* l1 = static_cast<QHBoxLayout*>(Corpo->itemAt(0)->layout());
    QHBoxLayout* l2 = static_cast<QHBoxLayout*>(Corpo->itemAt(1)->layout());
    QHBoxLayout* l5 = static_cast<QHBoxLayout*>(Corpo->itemAt(4)->layout());
    // The two name labels go in before the search buttons are created, so that each button ends up
    // between its field and its label.
    Label_Empresa = new ui::Label(this, "Label_Empresa");
    l1->insertWidget(l1->indexOf(CODIGO_EMPRESA) + 1, Label_Empresa);
    Label_Banco = new ui::Label(this, "Label_Banco");
    l2->insertWidget(l2->indexOf(CODIGO_BANCO) + 1, Label_Banco);
    b_Local = pesquisa(this, l1, CODIGO_EMPRESA_LOCAL, "b_Local", empresas, 2, true, [this] { LocalExit(); });
    b_empresa = pesquisa(this, l1, CODIGO_EMPRESA, "b_empresa", empresas, 2, true, [this] { EmpresaExit(); });
    B_Especie = pesquisa(this, l2, CODIGO_ESPECIE, "B_Especie",
                         QString::fromUtf8("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM KORVA_FIN.ESPECIE_TITULO ORDER BY 1"),
                         2, false, [this] { EspecieExit(); });
    b_representante = pesquisa(this, l2, CODIGO_REPRESENTANTE, "b_representante",
                               QString::fromUtf8("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\" FROM KORVA_FIN.REPRESENTANTE\n"
                                                 " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1"),
                               2, true, [this] { AgenteExit(); });
    // Offers accounts from groups of type 'R' or 'I', the types validaDestino accepts when the row
    // is posted. With a unified chart of accounts (UNIFICADO = 1) the code must also exist as an
    // accounting account without children, owned by the title's company or by a company that has
    // it as a branch. With other values, null included, that second condition is skipped.
    b_empenho = pesquisa(
        this, l2, CODIGO_EMPENHO, "b_empenho",
        QString::fromUtf8("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KORVA_GER.EMPENHO E\n"
                          " JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')\n"
                          " WHERE UPPER(E.DESCRICAO) LIKE :WordSearch\n"
                          "   AND (NVL(:UNIFICADO, 0) <> 1 OR EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C\n"
                          "        WHERE C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
                          "          AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"
                          "               FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                          "          AND NVL(KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL), 0) = 0))\n"
                          " ORDER BY E.CODIGO_EMPENHO"),
        2, true, [this] { EmpenhoExit(); },
        [this](db::Query& q) {
            // Both parameters are read when the search opens, so it uses the company currently on
            // the row and the setting loaded by the latest FormShow.
            q.paramByName("UNIFICADO").setValue(plano_contas_unificado);
            q.paramByName("EMPRESA").setValue(MainTable->fieldByName("CODIGO_EMPRESA").value());
        });
    // This query returns the code in its first column, hence result column 1 where the others use
    // 2.
    b_Especie_Cobranca = pesquisa(this, l2, ID_ESPECIE_COBRANCA, "b_Especie_Cobranca",
                                  QString::fromUtf8("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA\n"
                                                    " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY 2"),
                                  1, true, [this] { EspecieCobrancaExit(); });
    b_banco = pesquisa(this, l2, CODIGO_BANCO, "b_banco",
                       QString::fromUtf8("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY 1"),
                       2, true, [this] { BancoExit(); });
    b_indice = pesquisa(this, l5, CODIGO_INDICE, "b_indice",
                        QString::fromUtf8("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE ORDER BY 1"),
                        2, false, [this] { MoedaExit(); });
    MovrenDBDateTimeEdit2->onExit = [this](QObject*) { VencimentoOriginalExit(); };
    // Undoes the disabling done below, so that the date can be reached again after a discount has
    // been typed.
    DESCONTO->onExit = [this](QObject*) { DBDateEdit4->setEnabled(true); };
    DBDateEdit4->onEnter = [this](QObject*) {
        // A discount limit date makes sense only with a discount. Entering the date while the
        // discount is 0 clears it, disables the control and moves on to the expenses.
        if (MainTable && MainTable->fieldByName("DESCONTO").asFloat() == 0) {
            MainTable->fieldByName("DATA_DESCONTO").clear();
            DBDateEdit4->setEnabled(false);
            DESPESAS->setFocus();
        }
    };
    FirstTabField = CODIGO_EMPRESA_LOCAL;
    finishCreate();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow() {
    FirstTabField = CODIGO_EMPRESA_LOCAL;
    TF_DetailGrid2::FormShow();
    Label_Cliente->setCaption(BuscaValor("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", {},
                                         MainTable->fieldByName("CODIGO_CLIENTE").value())
                                  .toString());
    // Kept in a member because the account search passes it as a parameter later.
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    Label_Empenho->setCaption(plano_contas_unificado != 0 ? QString::fromUtf8("Conta Contábil") : QString("Empenho"));
    // VencimentoOriginalExit disables this control for a new title, and the same window serves the
    // next one, so it is enabled again at each show.
    MovrenDBDateTimeEdit3->setEnabled(true);
}

// Writes the name into a display field of the row, which the destination grid's query joins in.
// The field is not in kColunas, so it is not saved with the title. The species, agent, account and
// collection species handlers below follow the same pattern.
void TF_Recebimento_Titulo_Conversao_Detalhe::LocalExit() {
    db::Query& q = *MainTable;
    if (editando(q))
        q.fieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
            .setValue(BuscaValor("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, q.fieldByName("CODIGO_EMPRESA_LOCAL").value()));
}

// Only sets a label, so unlike LocalExit it needs no editing state and works in Browse as well.
void TF_Recebimento_Titulo_Conversao_Detalhe::EmpresaExit() {
    Label_Empresa->setCaption(
        BuscaValor("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, MainTable->fieldByName("CODIGO_EMPRESA").value()).toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::EspecieExit() {
    db::Query& q = *MainTable;
    if (editando(q))
        q.fieldByName("DESCRICAO_ESPECIE_TITULO")
            .setValue(BuscaValor("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", {}, q.fieldByName("CODIGO_ESPECIE").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::AgenteExit() {
    db::Query& q = *MainTable;
    if (editando(q))
        q.fieldByName("RAZAO_SOCIAL_REPRESENTANTE")
            .setValue(BuscaValor("KORVA_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", {},
                                 q.fieldByName("CODIGO_REPRESENTANTE").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::EmpenhoExit() {
    db::Query& q = *MainTable;
    // An empty account is skipped, which leaves the previous description in place.
    if (editando(q) && !q.fieldByName("CODIGO_EMPENHO").isNull())
        q.fieldByName("DESCRICAO_EMPENHO")
            .setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", {}, q.fieldByName("CODIGO_EMPENHO").value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::EspecieCobrancaExit() {
    db::Query& q = *MainTable;
    if (!q.fieldByName("ID_ESPECIE_COBRANCA").isNull() && editando(q))
        q.fieldByName("DESCRICAO_ESPECIE_COBRANCA")
            .setValue(BuscaValor("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", {},
                                 q.fieldByName("ID_ESPECIE_COBRANCA").value()));
}

// An empty bank clears the label without a lookup.
void TF_Recebimento_Titulo_Conversao_Detalhe::BancoExit() {
    db::Query& q = *MainTable;
    Label_Banco->setCaption(q.fieldByName("CODIGO_BANCO").isNull()
                                ? QString()
                                : BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, q.fieldByName("CODIGO_BANCO").value()).toString());
}

// The currency's description and mask: the value, fine and expenses show in the currency's mask.
void TF_Recebimento_Titulo_Conversao_Detalhe::MoedaExit() {
    db::Query& q = *MainTable;
    const QVariant indice = q.fieldByName("CODIGO_INDICE").value();
    // The description is written only while editing, but the mask below is applied in Browse too,
    // since it changes how values are shown and not the row.
    if (editando(q)) q.fieldByName("DESCRICAO_INDICE").setValue(BuscaValor("KORVA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", {}, indice));
    const QString mascara = BuscaValor("KORVA_FIN.INDICE", "MASCARA", "CODIGO_INDICE", {}, indice).toString();
    // Without a mask the fields keep their current format, at first the ",0.00" set when the query
    // opens.
    if (mascara.isEmpty()) return;
    for (const char* c : {"VALOR", "MULTA", "DESPESAS"}) q.fieldByName(c).setDisplayFormat(mascara);
}

// For a new title, copies the original due date to the due date, locks the latter and jumps to the
// currency. Existing titles return at once and keep separate dates.
void TF_Recebimento_Titulo_Conversao_Detalhe::VencimentoOriginalExit() {
    db::Query& q = *MainTable;
    if (q.state() != db::DataSetState::Insert) return;
    // The edit's text has to reach the field before it is copied; otherwise the previous date
    // would be taken.
    MovrenDBDateTimeEdit2->updateRecord();
    q.fieldByName("DATA_VENCIMENTO").setValue(q.fieldByName("DATA_VENCIMENTO_ORIGINAL").value());
    MovrenDBDateTimeEdit3->setEnabled(false);
    CODIGO_INDICE->setFocus();
}

// ---- The conversion window ---------------------------------------------------------------------------------

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget* owner)
    : TFilter(owner, "F_Recebimento_Titulo_Conversao") {
    setCaption("Detalhes Recebimento");
    F_Recebimento_Titulo_Conversao = this;
    QHBoxLayout* l = ui::addRow(Corpo);
    lbCliente = ui::labelled(l, "Cliente", new ui::Label(this, "lbCliente"), 1);
    DBGrid_Origem = new ui::DBGrid(this, "DBGrid_Origem");
    DBGrid_Origem->setReadOnly(true);
    // Shows the write-off window's own rows, not a copy, so a row deleted here disappears there
    // too.
    DBGrid_Origem->setDataSource(baixa().DS_Recebimento_Titulo);
    DBGrid_Origem->addColumn("CODIGO_EMPRESA", "Empresa");
    DBGrid_Origem->addColumn("SEQUENCIAL_TITULO_RECEBER", "Chave");
    DBGrid_Origem->addColumn("CODIGO_ESPECIE", QString::fromUtf8("Espécie"));
    DBGrid_Origem->addColumn("NUMERO_TITULO", QString::fromUtf8("Número Titulo"), 90);
    DBGrid_Origem->addColumn("DATA_VENCIMENTO", "Vencimento", 80);
    DBGrid_Origem->addColumn("VALOR_BRUTO", "Valor", 90);
    Corpo->addWidget(DBGrid_Origem, 1);
    l = ui::addRow(Corpo);
    b_exclui_origem = new ui::SpeedButton(this, "b_exclui_origem", "E&xclui", "Exclui o registro corrente");
    l->addWidget(b_exclui_origem);
    lbTotalOrigem = ui::labelled(l, "Total", new ui::Label(this, "lbTotalOrigem"));

    Q_Titulo_Destino = new db::Query();
    Q_Titulo_Destino->objectName = "Q_Titulo_Destino";
    // The key filter of -1 is there for the column layout: as long as no title has that key, the
    // set opens empty and holds only titles added in this window. The joined descriptions exist as
    // fields so that the exit handlers can fill them.
    Q_Titulo_Destino->setSql(
        "SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE,\n"
        "       SUBSTR(KORVA_FIN.DESCRICAO_REPRESENTANTE(NVL(T.CODIGO_REPRESENTANTE, 0)), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       G.DESCRICAO DESCRICAO_EMPENHO, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\n"
        "       E.DESCRICAO DESCRICAO_ESPECIE_TITULO, I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n"
        "  FROM KORVA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN KORVA_GER.EMPENHO G ON G.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1");
    // Changes stay in memory until applyUpdates runs, which then uses the three statements below.
    Q_Titulo_Destino->cachedUpdates = true;
    Q_Titulo_Destino->keyFields = "SEQUENCIAL_TITULO_RECEBER";
    Upd_Titulo_Destino = new db::UpdateSql();
    Upd_Titulo_Destino->insertSQL.setText(QString("INSERT INTO KORVA_FIN.TITULO_RECEBER (") + kColunas + ")\nVALUES (" +
                                          parametros(kColunas, ":%1") + ")");
    // The key is taken out of the SET list, and the row is found by the key it had before the
    // edit.
    Upd_Titulo_Destino->modifySQL.setText("UPDATE KORVA_FIN.TITULO_RECEBER SET " +
                                          parametros(QString(kColunas).remove("SEQUENCIAL_TITULO_RECEBER,"), "%1 = :%1") +
                                          "\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    Upd_Titulo_Destino->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    Q_Titulo_Destino->updateObject = Upd_Titulo_Destino;
    DS_Titulo_Destino = new db::DataSource(Q_Titulo_Destino);
    Q_Titulo_Destino->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"}) q.fieldByName(c).setDisplayFormat(",0.00");
        q.fieldByName("MORA_DIARIA").setDisplayFormat(",0.0000");
    };
    // Works out what is left to distribute before the new row exists, because totalDestino moves
    // through the rows and counts only in Browse. Origins of 1000.00 and destinations of 600.00
    // leave 400.00, which onNewRecord then proposes as the value.
    Q_Titulo_Destino->beforeInsert = [this](db::Query&) {
        // Sums the origins again first, so that rows removed since the last total are taken into
        // account.
        ReabreTotal();
        valor_novo_titulo = Q_Total->fieldByName("VALOR").asFloat() - totalDestino();
    };
    // Fills a new title from the current row of the write-off and from fixed starting values, so
    // most of the detail window is already complete when the user sees it.
    Q_Titulo_Destino->onNewRecord = [this](db::Query& q) {
        db::Query& w = *baixa().Q_Recebimento_Titulo;
        const double chave = ProximoSequencial("KORVA_FIN.SQ_TITULO_RECEBER");
        q.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(chave);
        // The key doubles as the title number. It passes through qint64 because QString::number on
        // a double switches to exponent notation for large values: 1234567.0 would become
        // "1.23457e+06".
        q.fieldByName("NUMERO_TITULO").setValue(QString::number(qint64(chave)));
        for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM"})
            q.fieldByName(c).setValue(w.fieldByName("CODIGO_EMPRESA").value());
        q.fieldByName("ORIGEM").setValue("D");
        // These columns have the same name in both queries, so one name serves for reading and
        // writing.
        for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
            q.fieldByName(c).setValue(w.fieldByName(c).value());
        q.fieldByName("DATA_EMISSAO").setValue(w.fieldByName("DATA").value());
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"}) q.fieldByName(c).setValue(0);
        q.fieldByName("NUMERO_TITULO_BANCO").setValue(".");
        // The species "NPR" is proposed only if it is registered; otherwise the species stays
        // empty for the user to choose.
        const QVariant npr = BuscaValor("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", {}, QString("NPR"));
        if (npr.isValid() && !npr.isNull()) {
            q.fieldByName("CODIGO_ESPECIE").setValue("NPR");
            q.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(npr);
        }
        // When the destinations already reach or exceed the origins, the remainder is zero or
        // negative and 0 is proposed instead.
        q.fieldByName("VALOR").setValue(valor_novo_titulo > 0 ? valor_novo_titulo : 0.0);
    };
    // Runs before each post; an Abort thrown inside keeps the row from being posted.
    Q_Titulo_Destino->beforePost = [this](db::Query& q) { validaDestino(q); };

    DBGrid_Destino = new ui::DBGrid(this, "DBGrid_Destino");
    DBGrid_Destino->setReadOnly(true);
    DBGrid_Destino->setDataSource(DS_Titulo_Destino);
    DBGrid_Destino->addColumn("CODIGO_EMPRESA", "Empresa");
    DBGrid_Destino->addColumn("SEQUENCIAL_TITULO_RECEBER", "Chave");
    DBGrid_Destino->addColumn("CODIGO_ESPECIE", QString::fromUtf8("Espécie"));
    DBGrid_Destino->addColumn("NUMERO_TITULO", QString::fromUtf8("Número Título"), 90);
    DBGrid_Destino->addColumn("DATA_VENCIMENTO", "Vencimento", 80);
    DBGrid_Destino->addColumn("VALOR", "Valor", 90);
    Corpo->addWidget(DBGrid_Destino, 1);
    l = ui::addRow(Corpo);
    b_adiciona = new ui::SpeedButton(this, "b_adiciona", "&Adiciona", "Adiciona registros");
    l->addWidget(b_adiciona);
    b_modifica = new ui::SpeedButton(this, "b_modifica", "&Modifica", "Modifica o registro corrente");
    l->addWidget(b_modifica);
    b_exclui = new ui::SpeedButton(this, "b_exclui", "&Exclui", "Exclui o registro corrente");
    l->addWidget(b_exclui);
    B_Imprime = new ui::SpeedButton(this, "B_Imprime", "Im&prime", "Imprime os titulos");
    l->addWidget(B_Imprime);
    lbTotalTitulo = ui::labelled(l, "Total", new ui::Label(this, "lbTotalTitulo"));

    Q_Total = new db::Query();
    Q_Total->setSql("SELECT /*PRG# 8003*/ SUM(VALOR_BRUTO) VALOR FROM WORK_RECEBIMENTO");
    // Created after the data source, because its constructor binds its controls to it.
    detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this, DS_Titulo_Destino);

    b_exclui_origem->onClick = [this](QObject*) { b_exclui_origemClick(); };
    b_adiciona->onClick = [this](QObject*) { b_adicionaClick(); };
    b_modifica->onClick = [this](QObject*) { b_modificaClick(); };
    DBGrid_Destino->onDblClick = [this](QObject*) { b_modificaClick(); };
    b_exclui->onClick = [this](QObject*) { b_excluiClick(); };
    B_Imprime->onClick = [this](QObject*) { B_ImprimeClick(); };
    auto* origem = new ui::PopupMenu(this, "PopupMenu_Origem");
    origem->addItem("ExcluiOrigem1", "E&xclui", ui::textToShortCut("Ctrl+Del"))->onClick = [this](QObject*) {
        // The menu shortcut follows the button's state, so disabling the button blocks Ctrl+Del as
        // well.
        if (b_exclui_origem->isEnabled()) b_exclui_origemClick();
    };
    ui::setPopupMenu(DBGrid_Origem, origem);
    auto* destino = new ui::PopupMenu(this, "PopupMenu_Destino");
    destino->addItem("Adiciona1", "&Adiciona", ui::textToShortCut("Insert"))->onClick = [this](QObject*) { b_adicionaClick(); };
    destino->addItem("Modifica1", "&Modifica", ui::textToShortCut("Enter"))->onClick = [this](QObject*) { b_modificaClick(); };
    destino->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"))->onClick = [this](QObject*) { b_excluiClick(); };
    ui::setPopupMenu(DBGrid_Destino, destino);
    onShow = [this](ui::Form&) {
        // Cleared at each show, so that a window shown again after being cancelled can be undone
        // again.
        desfeita = false;
        FormShow();
    };
    // Closed by its close box (or Esc) rather than by "OK" or "Cancela": undone as "Cancela" undoes it.
    onClose = [this](ui::Form&, ui::CloseAction&) {
        // B_CancelaClick has already undone the work by the time the window closes, and desfeita
        // keeps it from being done a second time.
        if (!confirmado && !desfeita) Desfaz();
    };
    finishCreate();
    // Sized for the grids' columns and the two totals, which are filled only after the window is shown (its
    // empty labels would otherwise leave it too narrow to show them).
    resize(780, 540);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    // Teardown goes from user to used: the detail window before the data source it is bound to,
    // that before its query, and the query before the update object it points to.
    runDestroy();
    delete detalhe;
    delete DS_Titulo_Destino;
    delete Q_Titulo_Destino;
    delete Upd_Titulo_Destino;
    delete Q_Total;
    if (F_Recebimento_Titulo_Conversao == this) F_Recebimento_Titulo_Conversao = nullptr;
}

void TF_Recebimento_Titulo_Conversao::FormShow() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    // With no rows there is no client, and the caption is left without a code.
    const QVariant cliente = w.isEmpty() ? QVariant() : w.fieldByName("CODIGO_CLIENTE").value();
    lbCliente->setCaption(cliente.toString() + " - " +
                          BuscaValor("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", {}, cliente).toString());
    ReabreTotal();
    Total_Titulo();
}

// Closes before opening, so that the sum is read again from the work table instead of showing the
// earlier result. The insert default and the final comparison both call this before using Q_Total.
void TF_Recebimento_Titulo_Conversao::ReabreTotal() {
    Q_Total->close();
    Q_Total->open();
    lbTotalOrigem->setCaption(db::formatFloat(",0.00", Q_Total->fieldByName("VALOR").asFloat()));
}

// Adds up the destination rows by walking through them, then puts the cursor back, so callers and
// the grid stay on the same title. A query that isn't open counts as 0.
double TF_Recebimento_Titulo_Conversao::totalDestino() {
    db::Query& d = *Q_Titulo_Destino;
    double total = 0;
    if (!d.active()) return 0;
    const db::Bookmark b = d.bookmark();
    for (d.first(); !d.eof(); d.next())
        if (d.state() == db::DataSetState::Browse) total += d.fieldByName("VALOR").asFloat();
    // The bookmark is checked first because its row may no longer exist.
    if (d.bookmarkValid(b)) d.gotoBookmark(b);
    return total;
}

void TF_Recebimento_Titulo_Conversao::Total_Titulo() { lbTotalTitulo->setCaption(db::formatFloat(",0.00", totalDestino())); }

// Last check before a destination title is posted: both due dates, then the account's group, then
// the unified chart of accounts. Each refusal shows a message and throws Abort; on the way it also
// fills the species key that is stored.
void TF_Recebimento_Titulo_Conversao::validaDestino(db::Query& q) {
    // A new title (the promissory note the conversion prints) is due on a day: none is no title to collect.
    if (q.fieldByName("DATA_VENCIMENTO_ORIGINAL").isNull() || q.fieldByName("DATA_VENCIMENTO").isNull()) {
        ui::showMessage(QString::fromUtf8("É necessário informar o Vencimento do Título! Por favor, verifique!"),
                        ui::MessageKind::Error);
        QWidget* campo = q.fieldByName("DATA_VENCIMENTO_ORIGINAL").isNull() ? detalhe->MovrenDBDateTimeEdit2
                                                                            : detalhe->MovrenDBDateTimeEdit3;
        // The due date may have been disabled by VencimentoOriginalExit, and a disabled control
        // can't take the focus, so the original date is used instead.
        if (!campo->isEnabled()) campo = detalhe->MovrenDBDateTimeEdit2;
        if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
        throw ui::Abort();
    }
    // The user picks the species by its code, but the table stores its sequence number.
    // CODIGO_ESPECIE is not among the saved columns, so without this step a changed species would
    // be lost.
    q.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(BuscaValor("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", {},
                             q.fieldByName("CODIGO_ESPECIE").value()));
    const int unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    const QVariant tipo = conexao().scalar(
        "SELECT G.TIPO FROM KORVA_GER.EMPENHO E JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
        " WHERE E.CODIGO_EMPENHO = :E",
        {{"E", q.fieldByName("CODIGO_EMPENHO").value()}});
    // A missing or unknown account finds no group, so its type is neither "R" nor "I" and it is
    // refused here too.
    if (tipo.toString() != "R" && tipo.toString() != "I") {
        ui::showMessage(unificado != 0 ? QString::fromUtf8("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou "
                                                           "'Não Operacionais' !")
                                       : QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo "
                                                           "'Receitas' ou 'Não Operacionais' !"),
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
    if (unificado == 1 && !q.fieldByName("CODIGO_EMPENHO").isNull()) {
        // Repeats the rule of the account search and adds that the account is active and has
        // TIPO_EMPENHO_FINANCEIRO 1. A code typed by hand doesn't pass through the search dialog,
        // so the rule has to be enforced here as well.
        const int valida =
            conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1\n"
                        "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                        "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
                        "                  AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"
                        "                       FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
                        "                  AND NVL(KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL), 0) = 0)",
                        {{"E", q.fieldByName("CODIGO_EMPENHO").value()}, {"EMP", q.fieldByName("CODIGO_EMPRESA").value()}})
                .toInt();
        if (valida == 0) {
            ui::showMessage(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                              "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                            ui::MessageKind::Error);
            throw ui::Abort();
        }
    }
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    if (w.isEmpty()) throw ui::Abort();
    if (ui::ask("Deseja excluir registro?") != ui::mrYes)
        return;
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) base->startTransaction();
    try {
        // The deletion goes to the database at once instead of waiting for the confirmation, so
        // the sum read from the work table reflects it.
        w.deleteRecord();
        w.applyUpdates();
        base->commit();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        throw;
    }
    // The cached change is dropped only after the database has committed; on an error the
    // exception leaves before this point.
    w.commitUpdates();
    ReabreTotal();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick() {
    detalhe->NovoRegistro(*Q_Titulo_Destino);
    // The detail window may have added a title, so the total is computed again after it; the edit
    // and delete handlers do the same.
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick() {
    if (Q_Titulo_Destino->isEmpty()) return;
    detalhe->AlteraRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick() {
    if (Q_Titulo_Destino->isEmpty()) return;
    detalhe->ExcluiRegistro(*Q_Titulo_Destino);
    Total_Titulo();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick() {
    if (Q_Titulo_Destino->isEmpty()) return;
    // List 0 is emptied first, so that only the current title is printed and not those left from
    // an earlier call.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Q_Titulo_Destino->fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
    // Printing is a callback that may not be set; in that case nothing happens.
    if (baixa().imprimeNotasPromissorias) baixa().imprimeNotasPromissorias(this);
}

// Confirms the conversion in a fixed order: checks, transaction, header, origin items with their
// settlement, destination items, commit. The flags change only after the commit, so an exception
// before it leaves the window open to Desfaz.
void TF_Recebimento_Titulo_Conversao::B_OKClick() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    db::Query& d = *Q_Titulo_Destino;
    // Refused only when both sides are empty; a single empty side is left to the comparison of
    // totals below.
    if (d.isEmpty() && w.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Dados inválidos ! Processo Cancelado."), ui::MessageKind::Error);
        throw ui::Abort();
    }
    // Reads the origin sum again, so the comparison doesn't rest on a total from before the last
    // change.
    ReabreTotal();
    if (centavos(Q_Total->fieldByName("VALOR").asFloat()) != centavos(totalDestino())) {
        ui::showMessage(QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                                          "Processamento Cancelado."),
                        ui::MessageKind::Warning);
        throw ui::Abort();
    }
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) {
        base->startTransaction();
        // Remembers that this window opened the transaction. If a later step throws, the flag
        // stays set and Desfaz rolls back when the user cancels or closes.
        transacaoPropria = true;
    }
    const double conversao = ProximoSequencial("KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER");
    // The header takes its date and client from the first origin row, so the cursor has to be
    // placed there first.
    w.first();
    conexao().execute("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE, USUARIO)\n"
                      " VALUES (:C, TRUNC(:DATA), :CLIENTE, USER)",
                      {{"C", conversao}, {"DATA", w.fieldByName("DATA").value()}, {"CLIENTE", w.fieldByName("CODIGO_CLIENTE").value()}});
    w.commitUpdates();
    for (w.first(); !w.eof(); w.next()) {
        // One item per origin, with the title in SEQUENCIAL_TITULO_ORIGEM together with its
        // write-off type. The destination items further down leave that column out and fill
        // SEQUENCIAL_TITULO_DESTINO instead, which tells the two sides apart.
        conexao().execute(
            "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,\n"
            "  SEQUENCIAL_TITULO_ORIGEM, CODIGO_TIPO_BAIXA)\n"
            " VALUES (KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :C, :T, :TIPO)",
            {{"C", conversao}, {"T", w.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()},
             {"TIPO", w.fieldByName("CODIGO_TIPO_BAIXA").value()}});
        // The origin title is settled by its conversion write-off: the work row as it stands.
        conexao().execute(
            "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA,\n"
            "  VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,\n"
            "  CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\n"
            " SELECT SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,\n"
            "  ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,\n"
            "  OBSERVACAO FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
            {{"T", w.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
    }
    d.commitUpdates();
    // For a destination the same key is stored twice, in SEQUENCIAL_TITULO_DESTINO and in
    // SEQUENCIAL_TITULO_RECEBER, hence the parameter :T used two times.
    for (d.first(); !d.eof(); d.next())
        conexao().execute(
            "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,\n"
            "  SEQUENCIAL_TITULO_DESTINO, SEQUENCIAL_TITULO_RECEBER)\n"
            " VALUES (KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :C, :T, :T)",
            {{"C", conversao}, {"T", d.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
    base->commit();
    transacaoPropria = false;
    // Must be set before the base handler is called: onClose tests it, and without it closing
    // would undo the conversion just committed.
    confirmado = true;
    baixa().b_executaClick();
    TFilter::B_OKClick();
}

// A transaction the opener (the return wizard) holds is the opener's: only one this window started is undone.
void TF_Recebimento_Titulo_Conversao::B_CancelaClick() {
    Desfaz();
    TFilter::B_CancelaClick();
}

void TF_Recebimento_Titulo_Conversao::Desfaz() {
    // Set before the work starts, so that an exception further down doesn't make onClose run the
    // whole undo again.
    desfeita = true;
    db::Database* base = db::defaultDatabase();
    // Comes before the rows are removed, so the deletions that follow are not part of the
    // transaction rolled back here.
    if (transacaoPropria && base->inTransaction()) base->rollback();
    transacaoPropria = false;
    Cancelar_Operacao();
}

// Empties both sides after a cancelled conversion: the origin rows of the write-off, then the
// destination titles, whose deletions are sent to the database.
void TF_Recebimento_Titulo_Conversao::Cancelar_Operacao() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    if (w.active())
        while (!w.isEmpty()) w.deleteRecord();
    db::Query& d = *Q_Titulo_Destino;
    // If the destination query was not opened, there is nothing to remove.
    if (!d.active()) return;
    try {
        while (!d.isEmpty()) d.deleteRecord();
        // Runs deleteSQL for the removed titles; commitUpdates then clears the pending changes,
        // which must happen only once they have been applied.
        d.applyUpdates();
        d.commitUpdates();
    } catch (...) {
        // If applying fails, the pending deletions are dropped, so the cache doesn't keep changes
        // the database refused, and the error is passed on to the caller.
        d.cancelUpdates();
        throw;
    }
}
