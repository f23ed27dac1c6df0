#include "notes/incoming/notas_entrada_detalhe_custo.h"

#include <QVBoxLayout>
#include <memory>

#include "framework/korva.h"
#include "framework/pesquisa_global2.h"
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

// The user's cost objects (alias OCF), joined to the employee record of the database user.
const char* kObjetoDoUsuario =
    "SELECT 1 FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF JOIN KORVA_RH.FUNCIONARIO FU\n"
    "    ON FU.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO AND FU.USERNAME = USER\n"
    "  WHERE OCF.CODIGO_OBJETO_CUSTO = %1";

// The commitments a row may take (alias E): active, financial, of an expense or non-operating group and, in the
// unified chart, the number of a leaf account of the note's company; in the separate chart linked for the
// company to one of the user's cost objects. `empresa` is a bound parameter or a company code.
QString empenhosUsaveis(bool unificado, const QString& empresa) {
    QString sql = "E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND EXISTS (SELECT 1 FROM KORVA_GER.GRUPO_EMPENHO G\n"
                  "    WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I'))\n";
    if (unificado)
        return sql + QString("  AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO AND %1\n"
                             "    AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)")
                         .arg(QString(kContaDaEmpresa).replace(":EMP", empresa));
    return sql + QString("  AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"
                         "    AND EC.CODIGO_EMPRESA = %1 AND EXISTS (%2))")
                     .arg(empresa, QString(kObjetoDoUsuario).arg("EC.CODIGO_OBJETO_CUSTO"));
}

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
    // Lookups: the chosen code is written and the edit's exit rule runs; F3 presses an enabled button.
    b_empenho->onClick = [this](QObject*) {
        pesquisa(DBEditEmpenho, "CODIGO_EMPENHO", sqlPesquisaEmpenho(), 2, 1);
    };
    b_ObjetoCusto->onClick = [this](QObject*) {
        if (plano_contas_unificado == 1 && !linha().fieldByName("CODIGO_EMPENHO").isNull())
            verificaConta(linha().fieldByName("CODIGO_EMPENHO").asFloat());
        pesquisa(DBEditObjetoCusto, "CODIGO_OBJETO_CUSTO", sqlPesquisaObjetoCusto(), 2, 1);
    };
    b_ContaContabil->onClick = [this](QObject*) {
        pesquisa(DBEditConta, "CONTA",
                 QString::fromUtf8("SELECT C.CONTA AS \"Conta\", C.CLASSIFICACAO AS \"Classificação\", C.DESCRICAO AS "
                                   "\"Descrição\" FROM KORVA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVO, 1) = 1 AND %1\n"
                                   "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                                   " ORDER BY C.CLASSIFICACAO")
                     .arg(QString(kContaDaEmpresa).replace(":EMP", QString::number(codigoEmpresa()))),
                 1, 3);
    };
    const QList<QPair<ui::DBEdit*, ui::SpeedButton*>> f3 = {
        {DBEditEmpenho, b_empenho}, {DBEditObjetoCusto, b_ObjetoCusto}, {DBEditConta, b_ContaContabil}};
    for (const auto& [e, b] : f3) {
        ui::SpeedButton* botao = b;
        e->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        };
    }
    FirstTabField = DBEditValor;
    finishCreate();
}

qint64 TF_NotasEntradaDetalheCusto::codigoEmpresa() const { return nota_.nota().fieldByName("CODIGO_EMPRESA").asInteger(); }

void TF_NotasEntradaDetalheCusto::pesquisa(ui::DBEdit* alvo, const char* campo, const QString& sql, int resultado,
                                           int padrao) {
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    TF_PesquisaGlobal2* p = F_PesquisaGlobal2;
    if (!p) {
        propria = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        p = propria.get();
    }
    const QVariant v = p->Open(sql, resultado, padrao, 1, pgWordSearch);
    if (v.isNull()) return;
    db::Query& q = linha();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName(campo).setValue(v);
    if (alvo->onExit) alvo->onExit(alvo);
}

QString TF_NotasEntradaDetalheCusto::sqlPesquisaEmpenho() const {
    return QString::fromUtf8("SELECT DISTINCT E.DESCRICAO AS \"Descrição\", E.CODIGO_EMPENHO AS \"%1\"\n"
                             "  FROM KORVA_GER.EMPENHO E WHERE %2")
        .arg(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QString::fromUtf8("Código Empenho"),
             empenhosUsaveis(plano_contas_unificado == 1, QString::number(codigoEmpresa())));
}

QString TF_NotasEntradaDetalheCusto::sqlPesquisaObjetoCusto() const {
    QString sql = QString::fromUtf8("SELECT O.DESCRICAO AS \"Descrição\", O.CODIGO_OBJETO_CUSTO AS \"Código\"\n"
                                    "  FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND EXISTS (%1)")
                      .arg(QString(kObjetoDoUsuario).arg("O.CODIGO_OBJETO_CUSTO"));
    const QString empenho = QString::number(linha().fieldByName("CODIGO_EMPENHO").asFloat(), 'f', 0);
    if (plano_contas_unificado == 1) {
        if (const QVariant conta = contaComVariosObjetos(); !conta.isNull())
            sql += QString("\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM"
                           " KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L WHERE L.CODIGO_CONTA_CONTABIL = %1)")
                       .arg(conta.toLongLong());
    } else {
        sql += QString("\n   AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO ="
                       " O.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPENHO = %1 AND EC.CODIGO_EMPRESA = %2)")
                   .arg(empenho)
                   .arg(codigoEmpresa());
    }
    return sql;
}

QVariant TF_NotasEntradaDetalheCusto::contaComVariosObjetos() const {
    const db::ResultSet rs = conexao().select(
        QString("SELECT C.CODIGO_CONTA_CONTABIL, (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
                "         WHERE L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
                "  FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND %1\n"
                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
            .arg(kContaDaEmpresa),
        {{"CONTA", linha().fieldByName("CODIGO_EMPENHO").value()}, {"EMP", empresa()}});
    return rs.rows.isEmpty() || rs.rows[0].value(1).toInt() <= 1 ? QVariant() : rs.rows[0].value(0);
}

QVariant TF_NotasEntradaDetalheCusto::contaDoEmpenho() const {
    // The commitment's own account, else the one its link to the company and the row's cost object gives,
    // else an account numbered as the commitment.
    db::Query& q = linha();
    const db::ResultSet rs = conexao().select(
        "SELECT C.CONTA, 1 AS ORDEM FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = NVL(\n"
        "    (SELECT E.CODIGO_CONTA_CONTABIL FROM KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :E),\n"
        "    (SELECT MIN(EC.CODIGO_CONTA_CONTABIL) FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :E\n"
        "        AND EC.CODIGO_EMPRESA = :EMP AND EC.CODIGO_OBJETO_CUSTO = :O))\n"
        "UNION ALL SELECT C.CONTA, 2 AS ORDEM FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :E\n"
        " ORDER BY 2, 1",
        {{"E", q.fieldByName("CODIGO_EMPENHO").value()},
         {"EMP", empresa()},
         {"O", q.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
    return rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(0);
}

void TF_NotasEntradaDetalheCusto::preencheContaDoEmpenho() {
    const QVariant conta = contaDoEmpenho();
    if (conta.isNull()) return;
    db::Query& q = linha();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("CONTA").setValue(conta);
    ContaExit();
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
    if (plano_contas_unificado == 1)
        verificaConta(empenho.toDouble());
    else
        preencheContaDoEmpenho();
    const QVariant descricao = conexao().scalar(
        QString("SELECT MIN(E.DESCRICAO) FROM KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :E AND %1")
            .arg(empenhosUsaveis(plano_contas_unificado == 1, ":EMP")),
        {{"E", empenho}, {"EMP", empresa()}});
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

QString TF_NotasEntradaDetalheCusto::condicaoObjeto(const QString& objeto) const {
    // Assigned to the user and, in the separate chart, linked to the row's commitment for the note's company;
    // in the unified chart, when the account allows several objects, one of those.
    QString sql = QString("EXISTS (%1)").arg(QString(kObjetoDoUsuario).arg(objeto));
    if (plano_contas_unificado == 1) {
        if (const QVariant conta = contaComVariosObjetos(); !conta.isNull())
            sql += QString(" AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L WHERE"
                           " L.CODIGO_CONTA_CONTABIL = %1 AND L.CODIGO_OBJETO_CUSTO = %2)")
                       .arg(conta.toLongLong())
                       .arg(objeto);
    } else {
        sql += QString(" AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = %1"
                       " AND EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :EMP)")
                   .arg(objeto);
    }
    return sql;
}

void TF_NotasEntradaDetalheCusto::ObjetoCustoExit() {
    db::Query& q = linha();
    if (q.fieldByName("CODIGO_OBJETO_CUSTO").isNull()) return;
    if (plano_contas_unificado == 1 && !q.fieldByName("CODIGO_EMPENHO").isNull())
        verificaConta(q.fieldByName("CODIGO_EMPENHO").asFloat());
    if (q.fieldByName("CODIGO_OBJETO_CUSTO").isNull()) return;  // the account takes no cost object
    const db::ResultSet rs = conexao().select(
        QString("SELECT O.DESCRICAO, NVL(O.ATIVO, 0) FROM KORVA_GER.OBJETO_CUSTO O\n"
                " WHERE O.CODIGO_OBJETO_CUSTO = :O AND %1")
            .arg(condicaoObjeto("O.CODIGO_OBJETO_CUSTO")),
        {{"O", q.fieldByName("CODIGO_OBJETO_CUSTO").value()},
         {"E", q.fieldByName("CODIGO_EMPENHO").value()},
         {"EMP", empresa()}});
    if (rs.rows.isEmpty())
        recusaEntrada(QString::fromUtf8("Objeto Custo não cadastrado ou não permitido para o usuário!"), ui::MessageKind::Warning,
               DBEditObjetoCusto);
    if (rs.rows[0].value(1).toInt() == 0)
        recusaEntrada(QString::fromUtf8("Objeto de Custo não esta Ativo!!"), ui::MessageKind::Warning, DBEditObjetoCusto);
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(rs.rows[0].value(0));
    if (plano_contas_unificado != 1) preencheContaDoEmpenho();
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
        const QVariant objeto = q.fieldByName("CODIGO_OBJETO_CUSTO").value();
        if (plano_contas_unificado == 1) {
            const QVariant conta = contaComVariosObjetos();
            if (!conta.isNull()) {
                const QVariant permitido = conexao().scalar(
                    QString("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1\n"
                            "   AND %1")
                        .arg(condicaoObjeto("O.CODIGO_OBJETO_CUSTO")),
                    {{"O", objeto}});
                if (permitido.toInt() == 0)
                    recusaEntrada(QString::fromUtf8("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o "
                                                    "usuário!"),
                                  ui::MessageKind::Warning, DBEditObjetoCusto);
            }
        } else {
            const QVariant ligado = conexao().scalar(
                QString("SELECT COUNT(*) FROM DUAL WHERE %1").arg(condicaoObjeto(":O")),
                {{"O", objeto}, {"E", empenho}, {"EMP", empresa()}});
            if (ligado.toInt() == 0)
                recusaEntrada(QString::fromUtf8("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"),
                              ui::MessageKind::Warning, DBEditObjetoCusto);
        }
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
        // The account decides the cost object: one of those it allows (and active), none when it has no centre.
        verificaConta(empenho.toDouble());
        const QVariant permitidos = conexao().scalar(
            QString("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL C JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
                    "    ON L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                    " WHERE C.CONTA = :E AND %1 AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
                .arg(kContaDaEmpresa),
            {{"E", empenho}, {"EMP", empresa()}});
        if (permitidos.toInt() > 0) {
            const QVariant aceito = conexao().scalar(
                QString("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL C JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
                        "    ON L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                        "  JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1\n"
                        " WHERE C.CONTA = :E AND %1 AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                        "   AND L.CODIGO_OBJETO_CUSTO = :O")
                    .arg(kContaDaEmpresa),
                {{"E", empenho}, {"EMP", empresa()}, {"O", q.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
            if (aceito.toInt() == 0)
                recusaEntrada(QString::fromUtf8("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela "
                                                "de Rateio! "),
                              ui::MessageKind::Error, DBEditObjetoCusto);
        }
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
