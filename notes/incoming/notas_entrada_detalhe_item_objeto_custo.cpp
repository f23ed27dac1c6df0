#include "notes/incoming/notas_entrada_detalhe_item_objeto_custo.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The user's active cost objects (through the employee record of the session's user).
const char* kObjetosDoUsuario =
    "SELECT O.CODIGO_OBJETO_CUSTO FROM KORVA_GER.OBJETO_CUSTO O\n"
    "  JOIN KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN KORVA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO\n"
    " WHERE O.ATIVO = 1 AND UPPER(F.USERNAME) = UPPER(USER)";

// In the unified chart a cost object may serve a commitment when it is tied to no account at all, or to the
// commitment's own leaf account (:E) of the company (:EMP) or of the company it is a branch of.
QString livreOuDaContaDoEmpenho(const QString& objeto) {
    return QString("(NOT EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L WHERE L.CODIGO_OBJETO_CUSTO = %1)\n"
                   "      OR EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L JOIN KORVA_FIS.CONTA_CONTABIL C\n"
                   "        ON C.CODIGO_CONTA_CONTABIL = L.CODIGO_CONTA_CONTABIL WHERE L.CODIGO_OBJETO_CUSTO = %1\n"
                   "       AND C.CONTA = :E AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"
                   "       FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
                   "       AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0))")
        .arg(objeto);
}

}  // namespace

TF_NotasEntradaDetalheItemObjetoCustoDetalhe::TF_NotasEntradaDetalheItemObjetoCustoDetalhe(TF_NotasEntradaDetalheItem& item)
    : TF_DetailGrid2(&item, "F_NotasEntradaDetalheItemObjetoCustoDetalhe"), item_(item) {
    setCaption(QString::fromUtf8("Detalhes da Distribuição Financeira"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    db::DataSource* ds = item.DS_Objeto_Custo_Empenho;
    auto campo = [&](QBoxLayout* l, QWidget* pai, ui::DBEdit** e, const char* nome, const char* rotulo, const char* coluna) {
        *e = ui::labelled(ui::addRow(l), QString::fromUtf8(rotulo), new ui::DBEdit(pai, nome), 1);
        (*e)->bind(ds, coluna);
    };
    auto texto = [&](QBoxLayout* l, QWidget* pai, ui::DBText** t, const char* nome, db::DataSource* fonte, const char* coluna) {
        *t = new ui::DBText(pai, nome);
        (*t)->bind(fonte, coluna);
        l->addWidget(*t);
    };
    campo(Corpo, this, &DBEdit3, "DBEdit3", "Valor", "VALOR");
    texto(Corpo, this, &DBTextDistribuido, "DBTextDistribuido", item.DS_Total_Custo, "VALOR_DISTRIBUIDO");
    texto(Corpo, this, &DBTextADistribuir, "DBTextADistribuir", item.DS_Total_Custo, "A_DISTRIBUIR");
    auto* destino = new ui::GroupBox(this, "GroupDestino", "Destino");
    Corpo->addWidget(destino);
    auto* dl = new QVBoxLayout(destino);
    pnlObjetoCusto = new ui::Panel(destino, "pnlObjetoCusto");
    dl->addWidget(pnlObjetoCusto);
    auto* ol = new QVBoxLayout(pnlObjetoCusto);
    campo(ol, pnlObjetoCusto, &DBEdit1, "DBEdit1", "Objeto Custo", "CODIGO_OBJETO_CUSTO");
    b_objeto_custo = new ui::SpeedButton(pnlObjetoCusto, "b_objeto_custo", "...");
    ol->addWidget(b_objeto_custo);
    texto(ol, pnlObjetoCusto, &DBTextObjetoCusto, "DBTextObjetoCusto", ds, "DESCRICAO_OBJETO_CUSTO");
    pnlbem = new ui::Panel(destino, "pnlbem");
    dl->addWidget(pnlbem);
    auto* bl = new QVBoxLayout(pnlbem);
    campo(bl, pnlbem, &DBEdit4, "DBEdit4", "Bem", "CODIGO_BEM");
    b_equipamento = new ui::SpeedButton(pnlbem, "b_equipamento", "...");
    bl->addWidget(b_equipamento);
    texto(bl, pnlbem, &DBTextBem, "DBTextBem", ds, "DESCRICAO_BEM");
    auto* er = ui::addRow(dl);
    lbEmpenho = new ui::Label(destino, "lbEmpenho", "Empenho");
    er->addWidget(lbEmpenho);
    DBEdit2 = new ui::DBEdit(destino, "DBEdit2");
    DBEdit2->bind(ds, "CODIGO_EMPENHO");
    er->addWidget(DBEdit2, 1);
    b_empenho = new ui::SpeedButton(destino, "b_empenho", "...");
    er->addWidget(b_empenho);
    texto(dl, destino, &DBTextEmpenho, "DBTextEmpenho", ds, "DESCRICAO_EMPENHO");
    GroupFrotas = new ui::GroupBox(this, "GroupFrotas", "Frotas");
    Corpo->addWidget(GroupFrotas);
    auto* fl = new QVBoxLayout(GroupFrotas);
    campo(fl, GroupFrotas, &edtQuantidade, "edtQuantidade", "Quantidade", "QUANTIDADE_COMBUSTIVEL");
    edtQuantidade->setReadOnly(true);
    campo(fl, GroupFrotas, &edtKMAtual, "edtKMAtual", "KM Atual", "KM_ATUAL");

    auto novaConsulta = [](const char* nome, const QString& sql) {
        auto* q = new db::Query();
        q->objectName = nome;
        q->setSql(sql);
        return q;
    };
    Q_ContaContabil = novaConsulta("Q_ContaContabil", sqlContaContabilEmpenho());
    Q_ObjCusto = novaConsulta("Q_ObjCusto", "SELECT CODIGO_OBJETO_CUSTO FROM KORVA_FIS.BEM WHERE ID_BEM = :ID_BEM /*PRG# 5049*/");
    Q_INFORMAR_EQUIPAMENTO = novaConsulta(
        "Q_INFORMAR_EQUIPAMENTO",
        "SELECT NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) AS INFORMAR_EQUIPAMENTO, C.EXIGE_OS_MNT_APLICACAO_DIRETA,\n"
        "       C.TIPO_OS_APLICACAO_DIRETA /*PRG# 6776*/ FROM KORVA_MAT.NOTA_ENTRADA N\n"
        "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");

    FirstTabField = DBEdit3;
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b, bool soHabilitado) {
        e->onKeyDown = [b, soHabilitado](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == ui::VK_F3 && (!soHabilitado || b->isEnabled())) b->click();
        };
    };
    f3(DBEdit1, b_objeto_custo, true);
    f3(DBEdit2, b_empenho, false);
    f3(DBEdit4, b_equipamento, false);
    b_objeto_custo->onClick = [this](QObject*) { b_objeto_custoClick(); };
    b_empenho->onClick = [this](QObject*) { b_empenhoClick(); };
    b_equipamento->onClick = [this](QObject*) { b_equipamentoClick(); };
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit3->onExit = [this](QObject*) { Atualiza_Valores(); };
    edtKMAtual->onExit = DBEdit3->onExit;
    finishCreate();
}

TF_NotasEntradaDetalheItemObjetoCustoDetalhe::~TF_NotasEntradaDetalheItemObjetoCustoDetalhe() {
    runDestroy();
    delete Q_ContaContabil;
    delete Q_ObjCusto;
    delete Q_INFORMAR_EQUIPAMENTO;
}

db::Query& TF_NotasEntradaDetalheItemObjetoCustoDetalhe::linha() const { return *item_.Q_Objeto_Custo_Empenho; }

qint64 TF_NotasEntradaDetalheItemObjetoCustoDetalhe::empresa() const {
    return item_.nota().fieldByName("CODIGO_EMPRESA").asInteger();
}

bool TF_NotasEntradaDetalheItemObjetoCustoDetalhe::metodoSimples() const {
    return ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C";
}

bool TF_NotasEntradaDetalheItemObjetoCustoDetalhe::contaComVariosObjetos() const {
    return Q_ContaContabil->active() && !Q_ContaContabil->isEmpty() &&
           Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1;
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::FormShow() {
    item_.ValorAntigo = DBEdit3->text().isEmpty() ? 0 : linha().fieldByName("VALOR").asFloat();
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow();
    Atualiza_Valores();
    plano_contas_unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    if (linha().state() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(linha().fieldByName("CODIGO_EMPENHO").asFloat());
    lbEmpenho->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : "Empenho");
    Q_INFORMAR_EQUIPAMENTO->close();
    Q_INFORMAR_EQUIPAMENTO->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(linha().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_INFORMAR_EQUIPAMENTO->open();
    pnlbem->setVisible(!Q_INFORMAR_EQUIPAMENTO->isEmpty() &&
                       Q_INFORMAR_EQUIPAMENTO->fieldByName("INFORMAR_EQUIPAMENTO").asInteger() == 1);
    const int combustivel = conexao()
                                .scalar("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL M JOIN KORVA_FRO.PARAMETRO_EMPRESA P\n"
                                        "    ON P.CODIGO_EMPRESA = :E AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL\n"
                                        "   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL\n"
                                        " WHERE M.CODIGO_MATERIAL = :M /*PRG #1757 */",
                                        {{"E", empresa()}, {"M", linha().fieldByName("CODIGO_MATERIAL").value()}})
                                .toInt();
    GroupFrotas->setVisible(combustivel > 0);
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::Atualiza_Valores() {
    item_.Q_Total_Custo->close();
    item_.Q_Total_Custo->open();
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::verifica_conta_contabil(double codigo_empenho) {
    Q_ContaContabil->close();
    Q_ContaContabil->paramByName("CODIGO_EMPENHO").setAsFloat(codigo_empenho);
    Q_ContaContabil->paramByName("CODIGO_EMPRESA").setValue(empresa());
    Q_ContaContabil->open();
    db::Query& l = linha();
    if (l.state() == db::DataSetState::Browse) l.edit();
    const bool conta = !Q_ContaContabil->isEmpty();
    const int centro = conta ? int(Q_ContaContabil->fieldByName("POSSUI_CENTRO_CUSTO").asInteger()) : 0;
    if (conta && centro == 1 && Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() == 1) {
        l.fieldByName("CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil->fieldByName("CODIGO_OBJETO_CUSTO").value());
        l.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil->fieldByName("DESCRICAO").value());
        DBEdit1->setReadOnly(true);
        b_objeto_custo->setEnabled(false);
    } else if (centro != 0) {
        DBEdit1->setReadOnly(false);
        b_objeto_custo->setEnabled(true);
    } else {
        l.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        l.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        DBEdit1->setReadOnly(true);
        b_objeto_custo->setEnabled(false);
    }
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::b_objeto_custoClick() {
    DBEdit1->setFocus();
    QString sql = QString::fromUtf8("SELECT O.DESCRICAO AS \"Descrição\", O.CODIGO_OBJETO_CUSTO AS \"Código\"\n"
                                    "  FROM KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO IN (") +
                  kObjetosDoUsuario + ")";
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(linha().fieldByName("CODIGO_EMPENHO").asFloat());
        if (contaComVariosObjetos())
            sql += QString(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L"
                           " WHERE L.CODIGO_CONTA_CONTABIL = %1)")
                       .arg(Q_ContaContabil->fieldByName("CODIGO_CONTA_CONTABIL").asInteger());
    } else {
        sql += QString(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM KORVA_GER.EMPENHO_CONTA EC"
                       " WHERE EC.CODIGO_EMPENHO = %1 AND EC.CODIGO_EMPRESA = %2)")
                   .arg(linha().fieldByName("CODIGO_EMPENHO").asInteger())
                   .arg(empresa());
    }
    const QVariant v = pesquisaEntrada(sql, 2, 1, 1);
    if (v.isNull()) return;
    linha().fieldByName("CODIGO_OBJETO_CUSTO").setValue(v);
    DBEdit1Exit();
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::b_empenhoClick() {
    DBEdit2->setFocus();
    QString sql;
    if (plano_contas_unificado == 1)
        sql = QString::fromUtf8("SELECT DISTINCT E.DESCRICAO AS \"Descrição\", E.CODIGO_EMPENHO AS \"Conta Contábil\"\n"
                                "  FROM KORVA_GER.EMPENHO E JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                "  JOIN KORVA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
                                " WHERE G.TIPO IN ('D', 'I') AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"
                                "       FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))\n"
                                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
                  .arg(empresa());
    else
        sql = QString::fromUtf8("SELECT DISTINCT E.DESCRICAO AS \"Descrição\", E.CODIGO_EMPENHO AS \"Código Empenho\"\n"
                                "  FROM KORVA_GER.EMPENHO E JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                "  JOIN KORVA_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = %1\n"
                                " WHERE G.TIPO IN ('D', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                "   AND EC.CODIGO_OBJETO_CUSTO IN (%2)")
                  .arg(empresa())
                  .arg(kObjetosDoUsuario);
    const QVariant v = pesquisaEntrada(sql, 2, 1, 1);
    if (v.isNull()) return;
    linha().fieldByName("CODIGO_EMPENHO").setValue(v);
    DBEdit2Exit();
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::b_equipamentoClick() {
    DBEdit4->setFocus();
    const QVariant v = pesquisaEntrada(
        QString::fromUtf8("SELECT * FROM (SELECT SUBSTR(B.DESCRICAO, 1, 40) AS \"Descrição\", B.CODIGO_BEM AS \"Código\",\n"
                          "       EQ.PLACA AS \"Placa\" FROM KORVA_FIS.BEM B JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.ID_BEM = B.ID_BEM\n"
                          " WHERE EQ.ATIVO_INATIVO = 'A'\n"
                          "UNION SELECT SUBSTR(B.DESCRICAO, 1, 40), B.CODIGO_BEM, '' FROM KORVA_FIS.BEM B\n"
                          "  JOIN KORVA_MAN.OBJETO_INDUSTRIA OI ON OI.ID_BEM = B.ID_BEM) ORDER BY 1 /*PRG# 5049*/"),
        2, 1, 1);
    if (v.isNull()) return;
    linha().fieldByName("CODIGO_BEM").setValue(v);
    DBEdit4Exit();
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::DBEdit1Exit() {
    if (DBEdit1->text().isEmpty()) return;
    db::Query& l = linha();
    const QVariant objeto = l.fieldByName("CODIGO_OBJETO_CUSTO").value();
    auto recusa = [this](const char* texto) { recusaEntrada(QString::fromUtf8(texto), ui::MessageKind::Warning, DBEdit1); };
    if (metodoSimples()) {
        if (conexao().scalar("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O", {{"O", objeto}}).toInt() == 0)
            recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    } else {
        QString sql = QString("SELECT COUNT(*) FROM (%1) X WHERE X.CODIGO_OBJETO_CUSTO = :O").arg(kObjetosDoUsuario);
        if (plano_contas_unificado == 1)
            sql += "\n AND " + livreOuDaContaDoEmpenho(":O");
        else
            sql += "\n AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = :O\n"
                   "      AND EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :EMP)";
        const int achou = conexao()
                              .scalar(sql, {{"O", objeto}, {"E", l.fieldByName("CODIGO_EMPENHO").value()}, {"EMP", empresa()}})
                              .toInt();
        if (achou == 0 && (plano_contas_unificado != 1 || contaComVariosObjetos()))
            recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    }
    l.fieldByName("DESCRICAO_OBJETO_CUSTO")
        .setValue(BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", objeto));
    if (BuscaValor("KORVA_GER.OBJETO_CUSTO", "ATIVO", "CODIGO_OBJETO_CUSTO", "", objeto).toInt() != 1)
        recusa("Objeto de Custo não esta Ativo!!");
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::DBEdit2Exit() {
    if (DBEdit2->text().isEmpty()) return;
    db::Query& l = linha();
    const QVariant empenho = l.fieldByName("CODIGO_EMPENHO").value();
    auto recusa = [this](const char* texto) { recusaEntrada(QString::fromUtf8(texto), ui::MessageKind::Warning, DBEdit2); };
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho.toDouble());
    if (metodoSimples()) {
        if (conexao().scalar("SELECT COUNT(*) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", empenho}}).toInt() == 0)
            recusa("Empenho não cadastrado ou não permitido para o usuário!");
    } else if (plano_contas_unificado != 1) {
        const int achou = conexao()
                              .scalar(QString("SELECT COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :E\n"
                                              "   AND EC.CODIGO_EMPRESA = :EMP AND EC.CODIGO_OBJETO_CUSTO IN (%1)")
                                          .arg(kObjetosDoUsuario),
                                      {{"E", empenho}, {"EMP", empresa()}})
                              .toInt();
        if (achou == 0) recusa("Empenho não cadastrado ou não permitido para o usuário!");
    } else if (contaComVariosObjetos()) {
        // The user reaches the commitment through any of their objects the account's links do not bar.
        const int achou = conexao()
                              .scalar(QString("SELECT COUNT(*) FROM (%1) X WHERE %2")
                                          .arg(kObjetosDoUsuario, livreOuDaContaDoEmpenho("X.CODIGO_OBJETO_CUSTO")),
                                      {{"E", empenho}, {"EMP", empresa()}})
                              .toInt();
        if (achou == 0) recusa("Empenho não cadastrado ou não permitido para o usuário!");
    }
    l.fieldByName("DESCRICAO_EMPENHO").setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho));
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", empenho}});
    if (!rs.rows.isEmpty()) {
        if (rs.rows[0].value(0).toInt() == 0) recusa("Empenho Desativado!!");
        if (rs.rows[0].value(1).toInt() == 0) recusa("Empenho não ativado para Financeiro!!");
    }
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::DBEdit4Exit() {
    db::Query& l = linha();
    if (!(DBEdit4->isEnabled() && DBEdit4->isVisible()) || l.fieldByName("CODIGO_BEM").isNull()) return;
    QVariant idBem = 0;
    if (l.fieldByName("CODIGO_BEM").asFloat() != 0) {
        // Vehicles and plant objects alike belong to the company's group: the company, its branches, the company
        // it is a branch of and that company's other branches.
        const QString doGrupo =
            "(B.CODIGO_EMPRESA = :E\n"
            "    OR B.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :E)\n"
            "    OR B.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :E)\n"
            "    OR B.CODIGO_EMPRESA IN (SELECT I.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F JOIN KORVA_FIS.FILIAL I\n"
            "         ON I.CODIGO_EMPRESA = F.CODIGO_EMPRESA WHERE F.CODIGO_EMPRESA_FILIAL = :E))";
        const db::ResultSet rs = conexao().select(
            QString("SELECT * FROM (SELECT B.DESCRICAO, B.ID_BEM, EQ.ATIVO_INATIVO FROM KORVA_FIS.BEM B\n"
                    "  JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.ID_BEM = B.ID_BEM WHERE B.CODIGO_BEM = :B AND %1\n"
                    "UNION ALL SELECT B.DESCRICAO, B.ID_BEM, OI.ATIVO_INATIVO FROM KORVA_FIS.BEM B\n"
                    "  JOIN KORVA_MAN.OBJETO_INDUSTRIA OI ON OI.ID_BEM = B.ID_BEM WHERE B.CODIGO_BEM = :B AND %1) /*PRG# 5049*/")
                .arg(doGrupo),
            {{"B", l.fieldByName("CODIGO_BEM").value()}, {"E", empresa()}});
        if (rs.rows.isEmpty())
            recusaEntrada(QString::fromUtf8("ATENÇÃO: O Bem não foi localizado !"), ui::MessageKind::Error, DBEdit4);
        if (rs.rows[0].value(2).toString() != "A")
            recusaEntrada(QString::fromUtf8("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"), ui::MessageKind::Error,
                          DBEdit4);
        l.fieldByName("DESCRICAO_BEM").setValue(rs.rows[0].value(0));
        idBem = rs.rows[0].value(1);
    }
    Q_ObjCusto->close();
    Q_ObjCusto->paramByName("ID_BEM").setValue(idBem);
    Q_ObjCusto->open();
    if (!DBEdit1->isReadOnly()) {
        const QVariant objeto = Q_ObjCusto->isEmpty() || Q_ObjCusto->fieldByName("CODIGO_OBJETO_CUSTO").isNull()
                                    ? QVariant(0)
                                    : Q_ObjCusto->fieldByName("CODIGO_OBJETO_CUSTO").value();
        l.fieldByName("CODIGO_OBJETO_CUSTO").setValue(objeto);
        DBEdit1Exit();
    }
}
