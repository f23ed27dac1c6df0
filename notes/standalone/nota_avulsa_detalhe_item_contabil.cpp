// The item editor's warehouse and cost object, and the accounting panel that shows the note's credit
// account and asks for a cost object when that account needs one.
#include <QHBoxLayout>
#include <QLabel>

#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "notes/standalone/contas_credito_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "notes/standalone/nota_avulsa_detalhe_item_exportacao.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Enabled edits take the window colour, disabled ones the menu colour.
void colore(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, w->isEnabled() ? QColor(Qt::white) : w->palette().color(QPalette::Window));
    w->setPalette(p);
}

const char* const kSemMaterial = "É Necessário Informar o Produtos!";

}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::criaAlmoxarifadoEContabil(QBoxLayout* linha) {
    db::DataSource* ds = nota_->DS_Item_Servico;
    SpB_Almoxarifado = new ui::SpeedButton(this, "SpB_Almoxarifado", "...");
    SpB_Almoxarifado->onClick = [this](QObject*) { SpB_AlmoxarifadoClick(); };
    linha->addWidget(SpB_Almoxarifado);
    auto* nome = new ui::DBEdit(this, "DBEditDescricaoAlmoxarifado");
    nome->bind(ds, "DESCRICAO_ALMOXARIFADO");
    nome->setEnabled(false);
    linha->addWidget(nome);
    DBEditAlmoxarifado->onExit = [this](QObject*) { DBEditAlmoxarifadoExit(); };
    DBEditAlmoxarifado->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        SpB_Almoxarifado->click();
    };

    pnlContabil = new QWidget(this);
    pnlContabil->setObjectName("pnlContabil");
    auto* l = new QHBoxLayout(pnlContabil);
    auto conta = [&](const QString& n, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, n));
        e->bind(ds, coluna);
        e->setEnabled(false);
        return e;
    };
    conta("DBEditConta", "Conta Contábil", "CONTA");
    conta("DBEditDescricaoConta", "Descrição", "DESCRICAO_CONTA_CONTABIL");
    DBEditObjetoCusto = ui::labelled(l, "Objeto Custo", new ui::DBEdit(this, "DBEditObjetoCusto"));
    DBEditObjetoCusto->bind(ds, "CODIGO_OBJETO_CUSTO");
    DBEditObjetoCusto->onExit = [this](QObject*) { DBEditObjetoCustoExit(); };
    DBEditObjetoCusto->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !SpB_ObjetoCusto->isEnabled()) return;
        key = 0;
        SpB_ObjetoCusto->click();
    };
    SpB_ObjetoCusto = new ui::SpeedButton(this, "SpB_ObjetoCusto", "...");
    SpB_ObjetoCusto->onClick = [this](QObject*) { SpB_ObjetoCustoClick(); };
    l->addWidget(SpB_ObjetoCusto);
    conta("DBEditDescricaoObjetoCusto", "", "DESCRICAO_OBJETO_CUSTO");
    Corpo->addWidget(pnlContabil);
    pnlContabil->hide();
    Qr_Contabiliza_Saida_Grupo = contas_credito_avulsa::novaConsultaGrupo();
    Qr_Contabiliza_Saidas_Avulsa = contas_credito_avulsa::novaConsultaAvulsa();
}

// --- Warehouse --------------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::SpB_AlmoxarifadoClick() {
    if (nulo("CODIGO_MATERIAL") || f("CODIGO_MATERIAL") == 0) {
        ui::showMessage(kSemMaterial, ui::MessageKind::Warning);
        focaSePuder(DBEdit9);
        throw ui::Abort();
    }
    const QVariant codigo = PesquisaGlobal5Parametros(
        this,
        "SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\" FROM KORVA_MAT.V_ALMOXARIFADO A\n"
        " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        "                AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
        " ORDER BY A.NOME",
        1, true, {{"CODIGO_EMPRESA", h("CODIGO_EMPRESA")}, {"CODIGO_MATERIAL", f("CODIGO_MATERIAL")}});
    if (codigo.isNull() || !codigo.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("CODIGO_ALMOXARIFADO", codigo);
    DBEditAlmoxarifadoExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditAlmoxarifadoExit() {
    if (s("CODIGO_ALMOXARIFADO").trimmed().isEmpty() || f("CODIGO_ALMOXARIFADO") == 0) {
        if (editando(ItemRow)) set("DESCRICAO_ALMOXARIFADO", QVariant());
        return;
    }
    if (nulo("CODIGO_MATERIAL") || f("CODIGO_MATERIAL") == 0) {
        ui::showMessage(kSemMaterial, ui::MessageKind::Warning);
        focaSePuder(DBEdit9);
        throw ui::Abort();
    }
    db::Params extras;
    extras.add("CODIGO_EMPRESA", h("CODIGO_EMPRESA"));
    extras.add("CODIGO_MATERIAL", f("CODIGO_MATERIAL"));
    const QVariant nome = BuscaValor(
        "KORVA_MAT.V_ALMOXARIFADO A", "A.NOME", "A.CODIGO_ALMOXARIFADO",
        "A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND EXISTS (SELECT 1 FROM KORVA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = "
        "A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)",
        f("CODIGO_ALMOXARIFADO"), extras);
    if (!editando(ItemRow)) ItemRow->edit();
    if (nome.isNull() || !nome.isValid()) {
        ui::showMessage("Almoxarifado não localizado ou inativo!\nVerifique se o código foi digitado corretamente.",
                        ui::MessageKind::Warning, " Atenção ");
        focaSePuder(DBEditAlmoxarifado);
        set("DESCRICAO_ALMOXARIFADO", QVariant());
        set("CODIGO_ALMOXARIFADO", QVariant());
        return;
    }
    set("DESCRICAO_ALMOXARIFADO", nome);
}

// --- Cost object and the accounting panel ---------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::DBEditObjetoCustoExit() {
    if (!editando(ItemRow)) return;
    if (f("CODIGO_OBJETO_CUSTO") == 0) {
        set("DESCRICAO_OBJETO_CUSTO", QVariant());
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT CODIGO_OBJETO_CUSTO, DESCRICAO, NVL(ATIVO, 0) FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O",
        {{"O", f("CODIGO_OBJETO_CUSTO")}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Objeto Custo não localizado, ou não cadastrada no Ardeno. !", ui::MessageKind::Warning);
        set("DESCRICAO_OBJETO_CUSTO", QVariant());
        focaSePuder(DBEditObjetoCusto);
        throw ui::Abort();
    }
    const QVector<QVariant>& o = rs.rows[0];
    if (o.value(2).toInt() == 0) {
        ui::showMessage("Objeto Custo " + s("CODIGO_OBJETO_CUSTO") + "-" + o.value(1).toString() + "não está ativo. !",
                        ui::MessageKind::Warning);
        focaSePuder(DBEditObjetoCusto);
        set("DESCRICAO_OBJETO_CUSTO", QVariant());
        throw ui::Abort();
    }
    set("DESCRICAO_OBJETO_CUSTO", o.value(1));
}

void TF_Nota_Avulsa_Detalhe_Item::SpB_ObjetoCustoClick() {
    focaSePuder(DBEditObjetoCusto);
    QString sql =
        "SELECT CODIGO_OBJETO_CUSTO \"Objeto Custo\", DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO\n"
        " WHERE ATIVO = 1 AND UPPER(DESCRICAO) LIKE UPPER(:WordSearch)";
    const bool porConta = V_PlanoContasUnificado == 1 && f("POSSUI_OBJETO_CUSTO") >= 1;
    if (porConta)
        sql += "\n   AND CODIGO_OBJETO_CUSTO IN (SELECT O.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
               "                                WHERE O.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)";
    const QVariant codigo = PesquisaGlobalParametros(
        sql, 1, true, porConta ? ParametrosPesquisa{{"CODIGO_CONTA_CONTABIL", f("CODIGO_CONTA_CONTABIL")}} : ParametrosPesquisa{});
    if (codigo.isNull() || !codigo.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("CODIGO_OBJETO_CUSTO", codigo);
    DBEditObjetoCustoExit();
}

void TF_Nota_Avulsa_Detalhe_Item::LeParametrosContabeis() {
    V_PlanoContasUnificado = ValorConfiguracao("plano_contas_unificado").toInt();
    V_SaidaVendaObjetoCusto = ParametroContabil("v$saida_venda_objeto_custo", "C").toString();
    V_CategoriaGrupofamilia = ParametroContabil("p$categoria_grupofamilia", "N").toDouble();
    V_ContaDebitoCteSubstituto = ParametroContabil("v$conta_debito_cte_substituto", "N").toDouble();
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaContaContabil() {
    pnlContabil->hide();
    DBEditObjetoCusto->setEnabled(false);
    SpB_ObjetoCusto->setEnabled(false);
    if (s("CODIGO_PRODUTO").trimmed().isEmpty() && f("CODIGO_MATERIAL") <= 0) return;
    db::Query& q = V_CategoriaGrupofamilia != 0 ? *Qr_Contabiliza_Saida_Grupo : *Qr_Contabiliza_Saidas_Avulsa;
    contas_credito_avulsa::abre(q, Cabecalho->fieldByName("CODIGO_EMPRESA").value(),
                                Cabecalho->fieldByName("SEQUENCIAL_NOTA_SAIDA").value(), s("CODIGO_PRODUTO"),
                                nulo("CODIGO_MATERIAL") ? QVariant() : QVariant(f("CODIGO_MATERIAL")),
                                V_ContaDebitoCteSubstituto);
    if (q.isEmpty() || V_SaidaVendaObjetoCusto != "C" || q.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() != 1) return;
    if (editando(ItemRow)) {
        set("POSSUI_OBJETO_CUSTO", q.fieldByName("POSSUI_OBJETO_CUSTO").value());
        set("CONTA", q.fieldByName("CONTA").value());
        set("CODIGO_CONTA_CONTABIL", q.fieldByName("CODIGO_CONTA_CONTABIL").value());
        set("DESCRICAO_CONTA_CONTABIL", q.fieldByName("DESCRICAO").value());
        set("POSSUI_CENTRO_CUSTO", q.fieldByName("POSSUI_CENTRO_CUSTO").value());
        if (h("CODIGO_OBJETO_CUSTO") != 0) {
            set("CODIGO_OBJETO_CUSTO", Cabecalho->fieldByName("CODIGO_OBJETO_CUSTO").value());
            set("DESCRICAO_OBJETO_CUSTO", Cabecalho->fieldByName("DESCRICAO_OBJETO_CUSTO").value());
        } else {
            DBEditObjetoCusto->setEnabled(true);
            SpB_ObjetoCusto->setEnabled(true);
        }
    }
    colore(DBEditObjetoCusto);
    pnlContabil->show();
}
