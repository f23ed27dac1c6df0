#include "notes/incoming/notas_entrada_detalhe_custo.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }


// Accounts of the note's company or of a company it is a branch of.
const char* kContaDaEmpresa =
    "(C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
    "  WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))";

}  // namespace

TF_NotasEntradaDetalheCusto::TF_NotasEntradaDetalheCusto(TF_NotasEntradaDetalhe& nota, db::DataSource* ds,
                                                         db::DataSource* totais)
    : TF_DetailGrid2(nullptr, "F_NotasEntradaDetalheCusto"), nota_(nota), ds_(ds) {
    setCaption(QString::fromUtf8("Detalhes Distribuição Financeira"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    auto linhaCampo = [&](const char* nome, ui::Label** rotulo, const QString& texto, const char* coluna,
                          ui::SpeedButton** botao, const char* nomeBotao, ui::DBText** desc, const char* nomeDesc,
                          const char* colunaDesc, QBoxLayout* onde) {
        auto* row = ui::addRow(onde);
        auto* l = new ui::Label(this, QString(nome) + "_Rotulo", texto);
        if (rotulo) *rotulo = l;
        row->addWidget(l);
        auto* e = new ui::DBEdit(this, nome);
        e->bind(ds, coluna);
        row->addWidget(e);
        if (botao) {
            *botao = new ui::SpeedButton(this, nomeBotao, "...");
            row->addWidget(*botao);
        }
        if (desc) {
            *desc = new ui::DBText(this, nomeDesc);
            (*desc)->bind(ds, colunaDesc);
            row->addWidget(*desc, 1);
        }
        return e;
    };
    DBEditValor = linhaCampo("DBEditValor", nullptr, "Valor", "VALOR", nullptr, nullptr, nullptr, nullptr, nullptr, Corpo);
    DBEditEmpenho = linhaCampo("DBEditEmpenho", &lbEmpenho, "Empenho", "CODIGO_EMPENHO", &b_empenho, "b_empenho",
                               &DBTextEmpenho, "DBTextEmpenho", "DESCRICAO_EMPENHO", Corpo);
    DBEditObjetoCusto = linhaCampo("DBEditObjetoCusto", nullptr, "Objeto Custo", "CODIGO_OBJETO_CUSTO", &b_ObjetoCusto,
                                   "b_ObjetoCusto", &DBTextObjetoCusto, "DBTextObjetoCusto", "DESCRICAO_OBJETO_CUSTO",
                                   Corpo);
    PanelConta = new ui::Panel(this, "PanelConta");
    Corpo->addWidget(PanelConta);
    auto* lc = new QVBoxLayout(PanelConta);
    DBEditConta = linhaCampo("DBEditConta", nullptr, QString::fromUtf8("Conta Contábil"), "CONTA", &b_ContaContabil,
                             "b_ContaContabil", &DBTextConta, "DBTextConta", "DESCRICAO_CONTA_CONTABIL", lc);
    auto* tot = ui::addRow(Corpo);
    tot->addWidget(new QLabel(QString::fromUtf8("Distribuído R$ ")));
    DBTextDistribuido = new ui::DBText(this, "DBTextDistribuido");
    DBTextDistribuido->bind(totais, "VALOR_DISTRIBUIDO");
    tot->addWidget(DBTextDistribuido);
    tot->addWidget(new QLabel(QString::fromUtf8("A Distribuir R$ ")));
    DBTextADistribuir = new ui::DBText(this, "DBTextADistribuir");
    DBTextADistribuir->bind(totais, "A_DISTRIBUIR");
    tot->addWidget(DBTextADistribuir);
    DBEditEmpenho->onExit = [this](QObject*) {
        if (exibida) EmpenhoExit();
    };
    DBEditObjetoCusto->onExit = [this](QObject*) {
        if (exibida) ObjetoCustoExit();
    };
    DBEditConta->onExit = [this](QObject*) {
        if (exibida) ContaExit();
    };
    FirstTabField = DBEditValor;
    finishCreate();
}

db::Query& TF_NotasEntradaDetalheCusto::linha() const { return *ds_->dataSet(); }
QVariant TF_NotasEntradaDetalheCusto::empresa() const { return nota_.nota().fieldByName("CODIGO_EMPRESA").value(); }

void TF_NotasEntradaDetalheCusto::FormShow() {
    TF_DetailGrid2::FormShow();
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    lbEmpenho->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : "Empenho");
    PanelConta->setVisible(plano_contas_unificado != 1);
    if (plano_contas_unificado == 1 && linha().state() == db::DataSetState::Edit &&
        !linha().fieldByName("CODIGO_EMPENHO").isNull())
        verificaConta(linha().fieldByName("CODIGO_EMPENHO").asFloat());
    exibida = true;
    if (DBEditValor->isEnabled()) DBEditValor->setFocus();
}

void TF_NotasEntradaDetalheCusto::verificaConta(double codigoEmpenho) {
    db::Query& q = linha();
    const db::ResultSet rs = conexao().select(
        QString("SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, NVL(C.POSSUI_CENTRO_CUSTO, 0),\n"
                "  (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL),\n"
                "  (SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
                "    WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
                "  FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND %1\n"
                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
            .arg(kContaDaEmpresa),
        {{"CONTA", codigoEmpenho}, {"EMP", empresa()}});
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("CONTA").setValue(codigoEmpenho);
    const bool achou = !rs.rows.isEmpty();
    const int centro = achou ? rs.rows[0].value(2).toInt() : 0;
    if (achou && centro == 1 && rs.rows[0].value(3).toInt() == 1) {
        const QVariant objeto = rs.rows[0].value(4);
        q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(objeto);
        q.fieldByName("DESCRICAO_OBJETO_CUSTO")
            .setValue(BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", {}, objeto));
        DBEditObjetoCusto->setEnabled(false);
        b_ObjetoCusto->setEnabled(false);
    } else if (centro != 0) {
        DBEditObjetoCusto->setEnabled(true);
        b_ObjetoCusto->setEnabled(true);
    } else {
        q.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        q.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        DBEditObjetoCusto->setEnabled(false);
        b_ObjetoCusto->setEnabled(false);
    }
}

void TF_NotasEntradaDetalheCusto::EmpenhoExit() {
    db::Query& q = linha();
    if (q.fieldByName("CODIGO_EMPENHO").isNull()) return;
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value();
    if (plano_contas_unificado == 1) verificaConta(empenho.toDouble());
    const QVariant descricao = conexao().scalar(
        "SELECT MIN(E.DESCRICAO) FROM KORVA_GER.EMPENHO E JOIN KORVA_GER.GRUPO_EMPENHO G\n"
        "    ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
        " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')",
        {{"E", empenho}});
    if (descricao.isNull())
        recusaEntrada(plano_contas_unificado == 1
                   ? QString::fromUtf8("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
                                       "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                   : QString::fromUtf8("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                                       "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
               ui::MessageKind::Warning, DBEditEmpenho);
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("DESCRICAO_EMPENHO").setValue(descricao);
}

void TF_NotasEntradaDetalheCusto::ObjetoCustoExit() {
    db::Query& q = linha();
    if (q.fieldByName("CODIGO_OBJETO_CUSTO").isNull()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT O.DESCRICAO, NVL(O.ATIVO, 0) FROM KORVA_GER.OBJETO_CUSTO O\n"
        "  JOIN KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OF ON OF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
        "  JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OF.ID_FUNCIONARIO AND F.USERNAME = USER\n"
        " WHERE O.CODIGO_OBJETO_CUSTO = :O",
        {{"O", q.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
    if (rs.rows.isEmpty())
        recusaEntrada(QString::fromUtf8("Objeto Custo não cadastrado ou não permitido para o usuário!"), ui::MessageKind::Warning,
               DBEditObjetoCusto);
    if (rs.rows[0].value(1).toInt() == 0)
        recusaEntrada(QString::fromUtf8("Objeto de Custo não esta Ativo!!"), ui::MessageKind::Warning, DBEditObjetoCusto);
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(rs.rows[0].value(0));
}

void TF_NotasEntradaDetalheCusto::ContaExit() {
    db::Query& q = linha();
    if (q.fieldByName("CONTA").isNull()) return;
    const db::ResultSet rs = conexao().select(
        QString("SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL C\n"
                " WHERE C.CONTA = :CONTA AND NVL(C.ATIVO, 1) = 1 AND %1\n"
                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
            .arg(kContaDaEmpresa),
        {{"CONTA", q.fieldByName("CONTA").value()}, {"EMP", empresa()}});
    if (rs.rows.isEmpty())
        recusaEntrada(QString::fromUtf8("Conta contábil não cadastrada ou inativa!"), ui::MessageKind::Warning, DBEditConta);
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("CODIGO_CONTA_CONTABIL").setValue(rs.rows[0].value(0));
    q.fieldByName("DESCRICAO_CONTA_CONTABIL").setValue(rs.rows[0].value(1));
}

void TF_NotasEntradaDetalheCusto::validaAntesGravar(db::Query& q) {
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value();
    if (!empenho.isNull() && !q.fieldByName("CODIGO_OBJETO_CUSTO").isNull()) {
        const QVariant grupo = conexao().scalar(
            "SELECT MIN(G.TIPO) FROM KORVA_GER.EMPENHO E JOIN KORVA_GER.GRUPO_EMPENHO G\n"
            "    ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :E",
            {{"E", empenho}});
        if (grupo.toString() != "D" && grupo.toString() != "I")
            recusaEntrada(QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
                                     "Operacionais' !"),
                   ui::MessageKind::Error, DBEditEmpenho);
    }
    if (empenho.isNull()) return;
    if (!q.fieldByName("CONTA").isNull()) {
        const db::ResultSet rs = conexao().select(
            QString("SELECT C.CODIGO_CONTA_CONTABIL, KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL)\n"
                    "  FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND %1")
                .arg(kContaDaEmpresa),
            {{"CONTA", q.fieldByName("CONTA").value()}, {"EMP", empresa()}});
        if (rs.rows.isEmpty()) recusaEntrada(QString::fromUtf8("Conta Contábil inválida !"), ui::MessageKind::Error, DBEditConta);
        if (rs.rows[0].value(1).toInt() != 0)
            recusaEntrada(QString::fromUtf8("Conta Contábil não é do último nível !"), ui::MessageKind::Error, DBEditConta);
        q.fieldByName("CODIGO_CONTA_CONTABIL").setValue(rs.rows[0].value(0));
    }
    if (plano_contas_unificado == 1) {
        const QVariant usavel = conexao().scalar(
            QString("SELECT COUNT(*) FROM KORVA_GER.EMPENHO E JOIN KORVA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
                    " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND %1\n"
                    "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
                .arg(kContaDaEmpresa),
            {{"E", empenho}, {"EMP", empresa()}});
        if (usavel.toInt() == 0)
            recusaEntrada(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                     "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                   ui::MessageKind::Error, DBEditEmpenho);
    }
}
