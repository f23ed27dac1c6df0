// The return order entry's field checks: what each header box resolves or refuses when it is left, the
// values proposed when the client is confirmed, and the discounts tab.
#include "framework/korva.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "notes/returns/devolucao_pesquisa.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toString().trimmed() == "0"; }

[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}

}  // namespace

void TF_DevolucaoDigitacaoPedido::aplicaCliente() {
    db::Query& p = pedido();
    const bool editando = p.state() == db::DataSetState::Edit || p.state() == db::DataSetState::Insert;
    if (!editando) return;
    const int secoes = Q_Cliente->active() ? int(Q_Cliente->fieldByName("TEM_SECAO").asInteger()) : 0;
    if (secoes > 0) pnlSecao->setVisible(true);
    if (p.state() == db::DataSetState::Insert) {
        dbTabelaPreco->setEnabled(secoes <= 0);
        B_TabelaPreco->setEnabled(secoes <= 0);
    }
}

void TF_DevolucaoDigitacaoPedido::ConfiguraDescontos() {
    db::Query& p = pedido();
    db::Connection& c = conexao();
    const db::ResultSet r = c.select("SELECT NVL(DESCONTO_PROMOCIONAL, 0), NVL(DESCONTO_CONCEDIDO, 0), NVL(DESCONTO_ESPECIAL, 0)\n"
                                     "  FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R",
                                     {{"R", p.fieldByName("CODIGO_REPRESENTANTE").value()}});
    const int promocional = r.rows.isEmpty() ? 0 : r.rows[0].value(0).toInt();
    const int concedido = r.rows.isEmpty() ? 0 : r.rows[0].value(1).toInt();
    const int especial = r.rows.isEmpty() ? 0 : r.rows[0].value(2).toInt();
    const int cliente = c.scalar("SELECT NVL(PERMITIR_DESCONTO_ESPECIAL, 0) FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                 {{"C", p.fieldByName("CODIGO_CLIENTE").value()}})
                            .toInt();
    if (promocional != 1 && concedido != 1 && !(cliente == 1 && especial == 1)) {
        tsDescontos->setTabVisible(false);
        return;
    }
    tsDescontos->setTabVisible(true);
    auto painel = [&](ui::Panel* pnl, bool mostra, const char* campo) {
        pnl->setVisible(mostra);
        if (!mostra && p.fieldByName(campo).asFloat() != 0) {
            if (p.state() == db::DataSetState::Browse) p.edit();
            p.fieldByName(campo).setValue(0);
        }
    };
    painel(pnlDescontoPromocional, promocional == 1, "DESCONTO_PROMOCIONAL");
    painel(pnlDescontoFinanceiro, concedido == 1, "DESCONTO_DUPLICATA");
    painel(pnlDescontoEspecial, cliente == 1 && especial == 1, "DESCONTO_ESPECIAL");
}

void TF_DevolucaoDigitacaoPedido::dbEmpresaExit() {
    db::Query& p = pedido();
    const QVariant empresa = p.fieldByName("CODIGO_EMPRESA").value();
    if (vazio(empresa) || !RegistroAlterado(&p)) return;
    p.fieldByName("RAZAO_SOCIAL").setValue(BuscaValor("KORVA_FIS.Empresa", "Razao_Social", "codigo_empresa", {}, empresa));
}

void TF_DevolucaoDigitacaoPedido::dbRegiaoVendaExit() {
    db::Query& p = pedido();
    const QVariant regiao = p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value();
    const bool todas = Q_VerificaPermissao->active() && Q_VerificaPermissao->fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
    db::Connection& c = conexao();
    if (todas) {
        p.fieldByName("REGIAO_VENDA").setValue(
            c.scalar("SELECT NOME FROM KORVA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R", {{"R", regiao}}));
        return;
    }
    if (vazio(regiao)) {
        p.fieldByName("REGIAO_VENDA").clear();
        return;
    }
    const QVariant nome = c.scalar("SELECT R.NOME FROM KORVA_FIN.REGIAO_VENDA R JOIN KORVA_FIN.REGIAO_USUARIO U\n"
                                   "    ON U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER\n"
                                   " WHERE R.SEQUENCIAL_REGIAO_VENDA = :R",
                                   {{"R", regiao}});
    if (nome.isNull()) {
        p.fieldByName("REGIAO_VENDA").clear();
        dbRegiaoVenda->setFocus();
        throw ui::Abort();
    }
    p.fieldByName("REGIAO_VENDA").setValue(nome);
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit() {
    db::Query& p = pedido();
    if (vazio(p.fieldByName("CODIGO_EQUIPE_VENDA").value()) || !RegistroAlterado(&p)) return;
    const db::ResultSet e = conexao().select(
        "SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM KORVA_VEN.EQUIPE_VENDA E\n"
        "  JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
        " WHERE E.CODIGO_EQUIPE_VENDA = :C",
        {{"C", p.fieldByName("CODIGO_EQUIPE_VENDA").value()}});
    if (e.rows.isEmpty()) {
        p.fieldByName("DESCRICAO_EQUIPE_VENDA").clear();
        p.fieldByName("ID_EQUIPE_VENDA").clear();
        return;
    }
    p.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue(e.rows[0].value(1));
    p.fieldByName("ID_EQUIPE_VENDA").setValue(e.rows[0].value(0));
}

void TF_DevolucaoDigitacaoPedido::dbRepresentanteExit() {
    db::Query& p = pedido();
    const QVariant agente = p.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value();
    if (vazio(agente) || !RegistroAlterado(&p)) return;
    db::Connection& c = conexao();
    if (vFiltro_digitacao_pedido == "E") {
        const QVariant equipe = p.fieldByName("CODIGO_EQUIPE_VENDA").value();
        const bool daEquipe = !vazio(equipe);
        const db::ResultSet r = c.select(
            "SELECT R.CODIGO_REPRESENTANTE, E.FANTASIA FROM KORVA_FIN.REPRESENTANTE R\n"
            "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
            "  JOIN KORVA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
            "  JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
            "  JOIN KORVA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
            " WHERE E.CODIGO_ENTIDADE = :A" +
                QString(daEquipe ? " AND EV.CODIGO_EQUIPE_VENDA = :EQ" : ""),
            {{"A", agente}, {"EQ", equipe}});
        if (r.rows.isEmpty()) {
            ui::showMessage(QString::fromUtf8("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                            ui::MessageKind::Warning);
            if (!vRepresentanteDigitando) dbRepresentante->setFocus();
            throw ui::Abort();
        }
        p.fieldByName("CODIGO_REPRESENTANTE").setValue(r.rows[0].value(0));
        p.fieldByName("NOME_FANTASIA_REPRESENTANTE").setValue(r.rows[0].value(1));
    } else {
        // By region, and under any other typing filter (which names no rule of its own), the agent is the
        // entity's, without a membership check: the order is saved with it.
        const db::ResultSet r = c.select(
            "SELECT R.CODIGO_REPRESENTANTE, E.FANTASIA FROM KORVA_VEN.ENTIDADE E\n"
            "  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :A",
            {{"A", agente}});
        p.fieldByName("CODIGO_REPRESENTANTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows[0].value(0));
        p.fieldByName("NOME_FANTASIA_REPRESENTANTE").setValue(r.rows.isEmpty() ? QVariant() : r.rows[0].value(1));
    }
    p.fieldByName("FORMA_PEDIDO")
        .setValue(c.scalar("SELECT VENDA_PADRAO FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R",
                           {{"R", p.fieldByName("CODIGO_REPRESENTANTE").value()}}));
    ConfiguraDescontos();
}

void TF_DevolucaoDigitacaoPedido::dbClienteExit() {
    db::Query& p = pedido();
    const QVariant cliente = p.fieldByName("CODIGO_ENTIDADE_CLIENTE").value();
    if (vazio(cliente) || !RegistroAlterado(&p)) return;
    db::Connection& c = conexao();
    Q_Cliente->close();
    Q_Cliente->paramByName("CODIGO_ENTIDADE").setValue(cliente);
    Q_Cliente->open();
    aplicaCliente();
    const QVariant codigo = c.scalar("SELECT C.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                     " WHERE E.CODIGO_ENTIDADE = :C",
                                     {{"C", cliente}});
    if (c.scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C AND TRUNC(DATA_EMISSAO) = TRUNC(:D)",
                 {{"C", codigo}, {"D", DataHoraServidor()}})
                .toInt() > 0 &&
        ui::ask(QString::fromUtf8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), ui::Buttons::YesNo,
                ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes)
        throw ui::Abort();
    if (c.scalar("SELECT TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
                 {{"C", codigo}})
            .toString() == "B")
        recusa(QString::fromUtf8("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::MessageKind::Error);
    // Client and agent as typed, by their entities: the agent's code is resolved only under some typing
    // filters, so the pair is never judged by it.
    if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR\n"
                 "  JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                 "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                 " WHERE CR.CODIGO_CLIENTE = :C AND E.CODIGO_ENTIDADE = :A",
                 {{"C", codigo}, {"A", p.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Esse Cliente não é desse Representante!"), ui::MessageKind::Error);
    p.fieldByName("CODIGO_CLIENTE").setValue(codigo);
    p.fieldByName("NOME_FANTASIA_CLIENTE")
        .setValue(c.scalar("SELECT FANTASIA FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C", {{"C", cliente}}));
    ConfiguraDescontos();
    abreCredito();
    // Proposals.
    if (Q_Cliente->fieldByName("TEM_SECAO").asInteger() == 0 && vazio(p.fieldByName("NUMERO_TABELA").value())) {
        const db::ResultSet t = c.select(
            "SELECT T.NUMERO_TABELA,\n"
            "       (SELECT MIN(D.DESCRICAO) FROM KORVA_VEN.TABELA_PRECO D WHERE D.NUMERO_TABELA = T.NUMERO_TABELA\n"
            "           AND D.CODIGO_EMPRESA = :E) DESCRICAO\n"
            "  FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.TABELA_PRECO T\n"
            "    ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
            " WHERE C.CODIGO_CLIENTE = :C AND NVL(T.CANCELADO, 0) <> 1",
            {{"C", codigo}, {"E", p.fieldByName("CODIGO_EMPRESA").value()}});
        const bool propria = !t.rows.isEmpty();
        if (propria) {
            p.fieldByName("NUMERO_TABELA").setValue(t.rows[0].value(0));
            p.fieldByName("DESCRICAO_TABELA_PRECO").setValue(t.rows[0].value(1));
        }
        dbTabelaPreco->setEnabled(!propria);
        B_TabelaPreco->setEnabled(!propria);
    }
    if (vazio(p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value())) {
        const db::ResultSet k = c.select(
            "SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO FROM KORVA_VEN.CONDICAO_PAGAMENTO CP\n"
            "  JOIN KORVA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
            "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO WHERE C.CODIGO_CLIENTE = :C",
            {{"C", codigo}});
        if (k.rows.size() == 1) {
            p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(k.rows[0].value(0));
            p.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").setValue(k.rows[0].value(1));
        }
    }
    if (vazio(p.fieldByName("ID_ESPECIE_COBRANCA").value())) {
        const db::ResultSet e = c.select(
            "SELECT E.ID_ESPECIE_COBRANCA, S.DESCRICAO, NVL(E.PADRAO, 0) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE E\n"
            "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA S ON S.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA WHERE E.CODIGO_CLIENTE = :C",
            {{"C", codigo}});
        especie_pagamento_cliente = e.rows.isEmpty() ? 0 : 1;
        QList<int> padroes;
        for (int i = 0; i < e.rows.size(); ++i)
            if (e.rows[i].value(2).toInt() == 1) padroes << i;
        if (padroes.size() == 1) {
            p.fieldByName("ID_ESPECIE_COBRANCA").setValue(e.rows[padroes[0]].value(0));
            p.fieldByName("DESCRICAO_ESPECIE_COBRANCA").setValue(e.rows[padroes[0]].value(1));
        }
    }
    if (pnlSecao->isVisible() && dbSecao->isEnabled()) dbSecao->setFocus();
    else if (dbCategoria->isEnabled()) dbCategoria->setFocus();
}

void TF_DevolucaoDigitacaoPedido::dbSecaoExit() {
    db::Query& p = pedido();
    if (vazio(p.fieldByName("ID_SECAO_COMERCIAL").value()) || !RegistroAlterado(&p)) return;
    const db::ResultSet s = conexao().select(
        "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE S\n"
        "  LEFT JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = S.SEQUENCIAL_TABELA_PRECO\n"
        " WHERE S.CODIGO_CLIENTE = :C AND S.ID_SECAO_COMERCIAL = :S",
        {{"C", p.fieldByName("CODIGO_CLIENTE").value()}, {"S", p.fieldByName("ID_SECAO_COMERCIAL").value()}});
    if (s.rows.isEmpty()) return;
    p.fieldByName("DESCRICAO_SECAO_COMERCIAL").setValue(s.rows[0].value(0));
    p.fieldByName("NUMERO_TABELA").setValue(s.rows[0].value(1));
    p.fieldByName("DESCRICAO_TABELA_PRECO").setValue(s.rows[0].value(2));
}

void TF_DevolucaoDigitacaoPedido::dbCategoriaExit() {
    db::Query& p = pedido();
    if (vazio(p.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()) || !RegistroAlterado(&p)) return;
    const QString rep = "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R";
    const QString cli = "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = :C";
    QString lista;
    if (vFiltroCategoriaVenda == 0) lista = rep;
    else if (vFiltroCategoriaVenda == 1) lista = cli;
    else if (vFiltroCategoriaVenda == 2 || vFiltroCategoriaVenda == 3) lista = rep + " UNION " + cli;
    else return;  // no category list for other modes
    const QVariant descricao = conexao().scalar(
        "SELECT DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :K AND SEQUENCIAL_CATEGORIA_PEDIDO IN (" +
            lista + ")",
        {{"K", p.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}, {"R", p.fieldByName("CODIGO_REPRESENTANTE").value()},
         {"C", p.fieldByName("CODIGO_CLIENTE").value()}});
    if (descricao.isNull()) {
        ui::showMessage(QString::fromUtf8("Essa Categoria não pertence a este Cliente ou Representante!"), ui::MessageKind::Warning);
        dbCategoria->setFocus();
        throw ui::Abort();
    }
    p.fieldByName("DESCRICAO_CATEGORIA").setValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::dbTabelaPrecoExit() {
    db::Query& p = pedido();
    if (vazio(p.fieldByName("NUMERO_TABELA").value()) || !RegistroAlterado(&p)) return;
    db::Connection& c = conexao();
    const QString empresa = tabela_preco_descentralizada == 1 ? " AND T.CODIGO_EMPRESA = :E" : "";
    if (c.scalar("SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO T JOIN KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
                 "    ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                 " WHERE T.NUMERO_TABELA = :N AND TR.CODIGO_REPRESENTANTE = :R" + empresa,
                 {{"N", p.fieldByName("NUMERO_TABELA").value()}, {"R", p.fieldByName("CODIGO_REPRESENTANTE").value()},
                  {"E", p.fieldByName("CODIGO_EMPRESA").value()}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Essa Tabela de Preço não pertence a este Representante!"), ui::MessageKind::Error);
    p.fieldByName("DESCRICAO_TABELA_PRECO")
        .setValue(c.scalar("SELECT DESCRICAO FROM KORVA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N AND CODIGO_EMPRESA = :E",
                           {{"N", p.fieldByName("NUMERO_TABELA").value()}, {"E", p.fieldByName("CODIGO_EMPRESA").value()}}));
}

void TF_DevolucaoDigitacaoPedido::dbCondicaoPagamentoExit() {
    db::Query& p = pedido();
    if (vazio(p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value())) return;
    const QVariant descricao = conexao().scalar(
        "SELECT CP.DESCRICAO FROM KORVA_VEN.CONDICAO_PAGAMENTO CP\n"
        "  JOIN KORVA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO\n"
        "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :K AND E.CODIGO_ENTIDADE = :C",
        {{"K", p.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value()}, {"C", p.fieldByName("CODIGO_ENTIDADE_CLIENTE").value()}});
    if (descricao.isNull())
        recusa(QString::fromUtf8("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::MessageKind::Error);
    p.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").setValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::dbEspecieExit() {
    db::Query& p = pedido();
    const QVariant especie = p.fieldByName("ID_ESPECIE_COBRANCA").value();
    if (vazio(especie) || !RegistroAlterado(&p)) return;
    db::Connection& c = conexao();
    if (especie_pagamento_cliente == 1) {
        if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_CLIENTE = :C",
                     {{"S", especie}, {"C", p.fieldByName("CODIGO_ENTIDADE_CLIENTE").value()}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Essa Espécie de Pagamento não é autorizada para este Cliente!"), ui::MessageKind::Error);
    } else if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_REPRESENTANTE = :R",
                        {{"S", especie}, {"R", p.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()}})
                   .toInt() == 0) {
        recusa(QString::fromUtf8("Essa Espécie de Pagamento não é desse Representante!"), ui::MessageKind::Error);
    }
    p.fieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(c.scalar("SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :S", {{"S", especie}}));
}

// --- Look-ups ----------------------------------------------------------------------------------------------

QString TF_DevolucaoDigitacaoPedido::sqlPesquisa(const QString& caixa) const {
    db::Query& p = pedido();
    // The lists are shown as text: the values put in are the order's own codes, as whole numbers.
    auto num = [&](const char* campo) {
        const db::Field& f = p.fieldByName(campo);
        return f.isNull() || f.asString().trimmed().isEmpty() ? QString("NULL") : QString::number(qint64(f.asFloat()));
    };
    const bool todas = Q_VerificaPermissao->active() && Q_VerificaPermissao->fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
    const QString regioesUsuario = "SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_USUARIO WHERE USUARIO = USER";
    if (caixa == "dbEmpresa")
        return QString::fromUtf8("SELECT E.CODIGO_EMPRESA \"Código Empresa\", '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL \"Razão Social\"\n"
                                 "  FROM KORVA_FIS.EMPRESA E WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1");
    if (caixa == "dbRegiaoVenda")
        return QString::fromUtf8("SELECT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Nome\" FROM KORVA_FIN.REGIAO_VENDA R") +
               (todas ? QString() : "\n WHERE R.SEQUENCIAL_REGIAO_VENDA IN (" + regioesUsuario + ")");
    if (caixa == "dbEquipeVenda")
        return QString::fromUtf8("SELECT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\" FROM KORVA_VEN.EQUIPE_VENDA E\n"
                                 "  JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
                                 " ORDER BY E.DESCRICAO");
    if (caixa == "dbRepresentante") {
        if (vFiltro_digitacao_pedido == "R")
            return QString::fromUtf8("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM KORVA_FIN.REPRESENTANTE R\n"
                                     "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                     "  JOIN KORVA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                                     " WHERE RR.SEQUENCIAL_REGIAO_VENDA = ") +
                   num("SEQUENCIAL_REGIAO_VENDA") +
                   (todas ? QString() : "\n   AND RR.SEQUENCIAL_REGIAO_VENDA IN (" + regioesUsuario + ")");
        const QString equipe = num("CODIGO_EQUIPE_VENDA");
        return QString::fromUtf8("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM KORVA_FIN.REPRESENTANTE R\n"
                                 "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                 "  JOIN KORVA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                                 "  JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
                                 "  JOIN KORVA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA") +
               (equipe == "NULL" || equipe == "0" ? QString() : "\n WHERE EV.CODIGO_EQUIPE_VENDA = " + equipe);
    }
    if (caixa == "dbCliente") {
        const QString base = QString::fromUtf8(
            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.RAZAO_SOCIAL \"Razão Social\", E.CGC \"CNPJ\"\n"
            "  FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
            "  JOIN KORVA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE");
        const QString agente = num("CODIGO_REPRESENTANTE");
        if (vFiltro_digitacao_pedido == "R")
            return base + "\n WHERE CR.CODIGO_REPRESENTANTE = " + agente + " AND C.SEQUENCIAL_REGIAO_VENDA = " +
                   num("SEQUENCIAL_REGIAO_VENDA") + "\n ORDER BY 2";
        return base + (agente == "NULL" ? QString() : "\n WHERE CR.CODIGO_REPRESENTANTE = " + agente) + "\n ORDER BY 2";
    }
    if (caixa == "dbSecao")
        return QString::fromUtf8("SELECT DESCRICAO \"Descrição\", ID_SECAO_COMERCIAL \"Código\" FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE\n"
                                 " WHERE CODIGO_CLIENTE = ") +
               num("CODIGO_CLIENTE");
    if (caixa == "dbCategoria") {
        const QString empresa = QString(" AND (NVL(K.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA X\n"
                                        "      WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_EMPRESA = %1))")
                                    .arg(num("CODIGO_EMPRESA"));
        const QString rep = QString::fromUtf8("SELECT K.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", K.DESCRICAO \"Descrição\", R.CATEGORIA_DEFAULT \"Default\", 'R' \"Tipo\"\n"
                                              "  FROM KORVA_VEN.CATEGORIA_PEDIDO K JOIN KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R\n"
                                              "    ON R.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO WHERE R.CODIGO_REPRESENTANTE = ") +
                            num("CODIGO_REPRESENTANTE") + empresa;
        const QString cli = QString::fromUtf8("SELECT K.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", K.DESCRICAO \"Descrição\", C.CATEGORIA_DEFAULT \"Default\", 'C' \"Tipo\"\n"
                                              "  FROM KORVA_VEN.CATEGORIA_PEDIDO K JOIN KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE C\n"
                                              "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO WHERE C.CODIGO_CLIENTE = ") +
                            num("CODIGO_CLIENTE") + empresa;
        switch (vFiltroCategoriaVenda) {
        case 0: return rep + "\n ORDER BY 3 DESC";
        case 1: return cli + "\n ORDER BY 3 DESC";
        case 2: return "SELECT DISTINCT * FROM (" + rep + "\nUNION\n" + cli + ") ORDER BY 4 DESC, 3 DESC, 1 DESC";
        case 3: return "SELECT DISTINCT * FROM (" + rep + "\nUNION\n" + cli + ") ORDER BY 4, 3, 1 DESC";
        default: return {};
        }
    }
    if (caixa == "dbTabelaPreco")
        return QString::fromUtf8("SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\" FROM KORVA_VEN.TABELA_PRECO T\n"
                                 "  JOIN KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                 " WHERE NVL(T.CANCELADO, 0) <> 1 AND TR.CODIGO_REPRESENTANTE = ") +
               num("CODIGO_REPRESENTANTE") + (tabela_preco_descentralizada == 1 ? " AND T.CODIGO_EMPRESA = " + num("CODIGO_EMPRESA") : QString());
    if (caixa == "dbCondicaoPagamento")
        return QString::fromUtf8("SELECT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM KORVA_VEN.CONDICAO_PAGAMENTO CP\n"
                                 "  JOIN KORVA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                 "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO WHERE C.CODIGO_CLIENTE = ") +
               num("CODIGO_CLIENTE");
    if (caixa == "dbEspecie") {
        const QString tipo = QString::fromUtf8(", DECODE(S.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', S.TIPO) \"Tipo\"");
        if (especie_pagamento_cliente == 1)
            return QString::fromUtf8("SELECT S.DESCRICAO \"Descrição\", S.ID_ESPECIE_COBRANCA \"Código\"") + tipo +
                   "\n  FROM KORVA_FIN.ESPECIE_COBRANCA S JOIN KORVA_FIN.ESPECIE_COBRANCA_CLIENTE X ON X.ID_ESPECIE_COBRANCA = S.ID_ESPECIE_COBRANCA\n"
                   " WHERE X.CODIGO_CLIENTE = " + num("CODIGO_ENTIDADE_CLIENTE");
        return QString::fromUtf8("SELECT S.DESCRICAO \"Descrição\", S.ID_ESPECIE_COBRANCA \"Código\"") + tipo +
               "\n  FROM KORVA_FIN.ESPECIE_COBRANCA S JOIN KORVA_FIN.ESPECIE_COBRANCA_REPRES X ON X.ID_ESPECIE_COBRANCA = S.ID_ESPECIE_COBRANCA\n"
               " WHERE X.CODIGO_REPRESENTANTE = " + num("CODIGO_ENTIDADE_REPRESENTANTE");
    }
    return {};
}

void TF_DevolucaoDigitacaoPedido::ligaPesquisas() {
    struct Pesquisa {
        ui::DBEdit* caixa;
        ui::SpeedButton* botao;
        const char* campo;
        int resultado, padrao, operador;
        bool f3SoHabilitado;
        void (TF_DevolucaoDigitacaoPedido::*saida)();
    };
    const Pesquisa pesquisas[] = {
        {dbEmpresa, SpeedButton1, "CODIGO_EMPRESA", 1, 2, 1, true, &TF_DevolucaoDigitacaoPedido::dbEmpresaExit},
        {dbRegiaoVenda, SpeedButton2, "SEQUENCIAL_REGIAO_VENDA", 1, 2, 1, true, &TF_DevolucaoDigitacaoPedido::dbRegiaoVendaExit},
        {dbEquipeVenda, b_EquipeVenda, "CODIGO_EQUIPE_VENDA", 1, 2, 1, true, &TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit},
        {dbRepresentante, b_representante, "CODIGO_ENTIDADE_REPRESENTANTE", 1, 2, 1, false, &TF_DevolucaoDigitacaoPedido::dbRepresentanteExit},
        {dbCliente, b_Cliente, "CODIGO_ENTIDADE_CLIENTE", 1, 2, 1, false, &TF_DevolucaoDigitacaoPedido::dbClienteExit},
        {dbSecao, b_secao, "ID_SECAO_COMERCIAL", 2, 1, 3, true, &TF_DevolucaoDigitacaoPedido::dbSecaoExit},
        {dbCategoria, B_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", 1, 1, 3, false, &TF_DevolucaoDigitacaoPedido::dbCategoriaExit},
        {dbTabelaPreco, B_TabelaPreco, "NUMERO_TABELA", 2, 1, 1, false, &TF_DevolucaoDigitacaoPedido::dbTabelaPrecoExit},
        {dbCondicaoPagamento, B_CondicaoPagamento, "CODIGO_CONDICAO_PAGAMENTO", 2, 1, 1, false,
         &TF_DevolucaoDigitacaoPedido::dbCondicaoPagamentoExit},
        {dbEspecie, B_EspeciePagamento, "ID_ESPECIE_COBRANCA", 2, 1, 1, false, &TF_DevolucaoDigitacaoPedido::dbEspecieExit},
    };
    for (const Pesquisa& k : pesquisas) {
        auto abre = [this, k] {
            k.caixa->setFocus();
            const QString sql = sqlPesquisa(k.caixa->objectName());
            if (sql.isEmpty()) return;
            const QVariant v = devolucao::pesquisa(sql, k.resultado, k.padrao, k.operador);
            if (v.isNull()) return;
            db::Query& p = pedido();
            if (p.state() == db::DataSetState::Browse) p.edit();
            p.fieldByName(k.campo).setValue(v);
            if (k.saida) (this->*k.saida)();
        };
        k.botao->onClick = [abre](QObject*) { abre(); };
        auto anterior = k.caixa->onKeyDown;
        k.caixa->onKeyDown = [abre, k, anterior](QObject* s, int& key, Qt::KeyboardModifiers m) {
            if (key == Qt::Key_F3) {
                if (!k.f3SoHabilitado || k.botao->isEnabled()) abre();
                return;
            }
            if (k.caixa->objectName() == "dbCliente" && key == Qt::Key_Escape) {
                if (auto* f = qobject_cast<TF_DevolucaoDigitacaoPedido*>(k.caixa->window())) f->dbRepresentante->setFocus();
                key = 0;
                return;
            }
            if (anterior) anterior(s, key, m);
        };
    }
}
