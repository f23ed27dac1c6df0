// The wizard's order record: its query and update statements, the numbering and defaults of a new order,
// and the checks of every save.
#include <QRegularExpression>

#include "framework/korva.h"
#include "notes/returns/devolucao_digitacao_pedido.h"
#include "notes/returns/devolucao_mercadoria.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const char* kPedido = R"SQL(SELECT /* PRG #5123 */ X.*,
       CASE WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,
       CASE WHEN X.NOTA_SAIDA > 0 THEN 'FATURADO' WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,
       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(X.PESO) OVER () TOTAL_PESO, COUNT(*) OVER () TOTAL_PEDIDO
  FROM (
SELECT %1, CP.CODIGO_CONDICAO_PAGAMENTO, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.NOME REGIAO_VENDA,
       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CGC CGC_CLIENTE, EC.FANTASIA NOME_FANTASIA_CLIENTE,
       EC.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CODIGO_SITUACAO SEQUENCIAL_SITUACAO_CLIENTE,
       SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE, C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE,
       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,
       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA NOME_FANTASIA_REPRESENTANTE, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       CAT.DESCRICAO DESCRICAO_CATEGORIA, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL,
       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * PR.PESO_LIQUIDO * I.VALOR_UNITARIO
                            ELSE I.QUANTIDADE * I.VALOR_UNITARIO END)
              FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,
       NVL((SELECT MAX(R.PEDIDO_MINIMO) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES R
             WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND R.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,
       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,
       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,
       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE NVL(PR.PESO_LIQUIDO, 0) * I.QUANTIDADE END)
              FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO,
       ROM.NUMERO_LACRE, EMP.RAZAO_SOCIAL, R.PERCENTUAL_LIMITE_PEDIDO,
       NVL(EV.CODIGO_EQUIPE_VENDA, '') CODIGO_EQUIPE_VENDA, NVL(EV.DESCRICAO, '') DESCRICAO_EQUIPE_VENDA
  FROM KORVA_VEN.PEDIDO P
  LEFT JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN KORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN KORVA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO
  LEFT JOIN KORVA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO
  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
       OR (P.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL AND CP.CODIGO_CONDICAO_PAGAMENTO = P.CODIGO_CONDICAO_PAGAMENTO)
  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE
  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN KORVA_VEN.SECAO_COMERCIAL_CLIENTE SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL
       AND SEC.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN KORVA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
  LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN KORVA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X
 WHERE NVL(X.SITUACAO, 'A') <> 'C')SQL";

const char* kInserePedido = R"SQL(INSERT /* PRG #5123 */ INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,
  DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,
  CODIGO_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO,
  DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,
  ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA,
  ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA, PERCENTUAL_FATURAMENTO, PERCENTUAL_RECEBIMENTO)
VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE,
  :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE,
  :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, 0),
  NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO,
  :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO,
  :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA, :PERCENTUAL_FATURAMENTO, :PERCENTUAL_RECEBIMENTO))SQL";

const char* kAlteraPedido = R"SQL(UPDATE /* PRG #5123 */ KORVA_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO,
  SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE,
  SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,
  CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,
  COMISSAO = NVL(:COMISSAO, 0), DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = :SEQUENCIAL_COTA,
  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),
  DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),
  DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'),
  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, MERCADO = NVL(:MERCADO, 'I'),
  OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA, VALOR_FRETE = :VALOR_FRETE,
  CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA,
  USUARIO_DIGITACAO = :USUARIO_DIGITACAO,
  FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,
  DATA_CANCELAMENTO = :DATA_CANCELAMENTO, DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,
  ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)SQL";

QVariant valor(db::Query& q, const char* campo) { return q.fieldByName(campo).value(); }
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == "0"; }

[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}

}  // namespace

void TF_DevolucaoMercadoriaAssistente::criaRegistroPedido() {
    Q_Pedido = new db::Query();
    Q_Pedido->objectName = "Q_Pedido";
    // The order's own columns, but its payment condition's code, which follows the condition it holds.
    db::Query colunas;
    colunas.setSql("SELECT * FROM KORVA_VEN.PEDIDO WHERE 1 = 0");
    colunas.open();
    QStringList proprias;
    for (int i = 0; i < colunas.fieldCount(); ++i)
        if (const QString c = colunas.field(i).fieldName().toUpper(); c != "CODIGO_CONDICAO_PAGAMENTO") proprias << "P." + c;
    Q_Pedido->setSql(QString(kPedido).arg(proprias.join(", ")));
    UPD_Pedido = new db::UpdateSql();
    UPD_Pedido->objectName = "UPD_Pedido";
    UPD_Pedido->insertSQL.setText(kInserePedido);
    UPD_Pedido->modifySQL.setText(kAlteraPedido);
    UPD_Pedido->deleteSQL.setText("DELETE /* PRG #5123 */ FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    Q_Pedido->cachedUpdates = true;
    Q_Pedido->updateObject = UPD_Pedido;
    Q_Pedido->keyFields = "SEQUENCIAL_PEDIDO";
    DS_Pedido = new db::DataSource(Q_Pedido);
    Q_Pedido->afterOpen = [](db::Query& q) {
        for (const char* f : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"}) q.fieldByName(f).setDisplayFormat(",0.00");
        q.fieldByName("TOTAL_PESO").setDisplayFormat(",0.0");
    };
    Q_Pedido->afterInsert = [this](db::Query&) { Q_PedidoAfterInsert(); };
    Q_Pedido->beforePost = [this](db::Query&) { Q_PedidoBeforePost(); };
}

QString TF_DevolucaoMercadoriaAssistente::sequenciaPedido() const {
    // The company's own order sequence, when it names one that exists: the name comes from a parameter row,
    // so it is checked as an identifier and against the database's sequences before it reaches SQL.
    const QString padrao = "Korva_Ven.SQ_Pedido";
    const QString nome =
        conexao().scalar("SELECT SQ_PEDIDO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", devolucao().empresa()}})
            .toString()
            .trimmed();
    if (nome.isEmpty()) return padrao;
    static const QRegularExpression ident("^([A-Za-z_][A-Za-z0-9_$#]*)\\.([A-Za-z_][A-Za-z0-9_$#]*)$");
    const auto m = ident.match(nome);
    if (!m.hasMatch() ||
        conexao()
                .scalar("SELECT COUNT(*) FROM ALL_SEQUENCES WHERE SEQUENCE_OWNER = :O AND SEQUENCE_NAME = :N",
                        {{"O", m.captured(1).toUpper()}, {"N", m.captured(2).toUpper()}})
                .toInt() == 0)
        throw std::runtime_error(QString("Sequence %1 não existe!").arg(nome).toStdString());
    return nome;
}

void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert() {
    db::Query& q = *Q_Pedido;
    TF_DevolucaoMercadoria& r = devolucao();
    pedido = ProximoSequencial(sequenciaPedido());
    q.fieldByName("SEQUENCIAL_PEDIDO").setValue(pedido);
    q.fieldByName("CODIGO_EMPRESA").setValue(r.empresa());
    q.fieldByName("USUARIO_DIGITACAO").setValue(UsuarioBanco());
    q.fieldByName("MERCADO").setValue("I");
    q.fieldByName("SITUACAO").setValue("A");
    const QDateTime hoje(db::serverToday(), QTime(0, 0));
    q.fieldByName("DATA_CHEGADA").setValue(hoje);
    q.fieldByName("DATA_EMISSAO").setValue(hoje);
    q.fieldByName("PERCENTUAL_FATURAMENTO").setValue("0");
    q.fieldByName("PERCENTUAL_RECEBIMENTO").setValue("0");
    q.fieldByName("NUMERO_PEDIDO").setValue(QString::number(qint64(pedido)));
    q.fieldByName("ORDEM_CARREGAMENTO").setValue(0);
    v_controla_numeracao_pedido = ValorConfiguracao("controla_numeracao_pedido").toInt();
    if (v_controla_numeracao_pedido == 1) {
        db::Query bloco;
        bloco.setSql("BEGIN /* PRG #5123 */\n  INSERT INTO korva_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido,\n"
                     "    codigo_empresa, usuario_ult_alt_pedido, data_ult_alteracao, DATA_PEDIDO, status_pedido,\n"
                     "    status_faturamento)\n  VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa,\n"
                     "    :usuario_ult_alt_pedido, SysDate, SysDate, 0, 0);\nEND;");
        bloco.paramByName("id_ocorrencia_pedido").setValue(ProximoSequencial("KORVA_VEN.SQ_OCORRENCIA_PEDIDO"));
        bloco.paramByName("sequencial_pedido").setValue(pedido);
        bloco.paramByName("codigo_empresa").setValue(r.empresa());
        bloco.paramByName("usuario_ult_alt_pedido").setValue(UsuarioBanco());
        bloco.execSQL();
    }
}

void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost() {
    db::Query& q = *Q_Pedido;
    db::Connection& c = conexao();
    const QString usuario = UsuarioBanco();
    const QString filtro = digitacao ? digitacao->vFiltro_digitacao_pedido : QString();
    // 1. The agent's default kind of sale.
    q.fieldByName("FORMA_PEDIDO")
        .setValue(c.scalar("SELECT VENDA_PADRAO FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R",
                           {{"R", valor(q, "CODIGO_REPRESENTANTE")}}));
    // 2. Another order of the client today.
    if (q.state() == db::DataSetState::Insert &&
        c.scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C AND TRUNC(DATA_EMISSAO) = TRUNC(:D)\n"
                 "   AND SEQUENCIAL_PEDIDO <> :P",
                 {{"C", valor(q, "CODIGO_CLIENTE")}, {"D", DataHoraServidor()}, {"P", valor(q, "SEQUENCIAL_PEDIDO")}})
                .toInt() > 0 &&
        ui::ask(QString::fromUtf8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), ui::Buttons::YesNo,
                ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes)
        throw ui::Abort();
    // 3. Blocked client.
    if (c.scalar("SELECT TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C\n"
                 " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
                 {{"C", valor(q, "CODIGO_CLIENTE")}})
            .toString() == "B")
        recusa(QString::fromUtf8("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::MessageKind::Error);
    // 4. Client of the agent.
    if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C AND CODIGO_REPRESENTANTE = :R",
                 {{"C", valor(q, "CODIGO_CLIENTE")}, {"R", valor(q, "CODIGO_REPRESENTANTE")}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Esse Cliente não é desse Representante!"), ui::MessageKind::Error);
    // 5. Sales region.
    if (vazio(valor(q, "SEQUENCIAL_REGIAO_VENDA"))) {
        const QVariant regiao = c.scalar("SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                         {{"C", valor(q, "CODIGO_CLIENTE")}});
        if (vazio(regiao))
            recusa(QString::fromUtf8(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente "
                                     "ou informe uma região \r na tela de seleção de pedidos."),
                   ui::MessageKind::Information);
        q.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
    }
    // 6. Sales team.
    const QString aspas = "\"" + usuario + "\"";
    if (filtro != "E") {
        q.fieldByName("ID_EQUIPE_VENDA").clear();
    } else if (!vazio(valor(q, "CODIGO_EQUIPE_VENDA"))) {
        const db::ResultSet e = c.select(
            "SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM KORVA_VEN.EQUIPE_VENDA E\n"
            "  JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
            " WHERE E.CODIGO_EQUIPE_VENDA = :C",
            {{"C", valor(q, "CODIGO_EQUIPE_VENDA")}});
        if (e.rows.isEmpty()) {
            ui::showMessage(QString::fromUtf8("O usuário %1 não possui permissão de cadastro de pedidos\rna Equipe de Venda "
                                              "informada ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!")
                                .arg(aspas),
                            ui::MessageKind::Information);
            if (digitacao && digitacao->dbEquipeVenda) digitacao->dbEquipeVenda->setFocus();
            throw ui::Abort();
        }
        q.fieldByName("ID_EQUIPE_VENDA").setValue(e.rows[0].value(0));
        q.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue(e.rows[0].value(1));
    } else {
        const db::ResultSet e = c.select(
            "SELECT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO, COUNT(*) OVER () QTDE_EQP\n"
            "  FROM KORVA_VEN.EQUIPE_VENDA E\n"
            "  JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER");
        if (e.rows.isEmpty())
            recusa(QString::fromUtf8("O usuário %1 não possui permissão de cadastro de pedidos\rem nenhuma Equipe de Venda. "
                                     "Complemente o cadastro de Equipe de Vendas por usuários.")
                       .arg(aspas),
                   ui::MessageKind::Information);
        if (e.rows.size() > 1) {
            ui::showMessage(QString::fromUtf8("O usuário %1 possui permissão de cadastro de pedidos \rem várias Equipes de "
                                              "Vendas. Informe a Equipe de Vendas para continuar.")
                                .arg(aspas),
                            ui::MessageKind::Information);
            if (digitacao && digitacao->dbEquipeVenda) digitacao->dbEquipeVenda->setFocus();
            throw ui::Abort();
        }
        q.fieldByName("ID_EQUIPE_VENDA").setValue(e.rows[0].value(0));
        q.fieldByName("CODIGO_EQUIPE_VENDA").setValue(e.rows[0].value(1));
        q.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue(e.rows[0].value(2));
    }
    // 7. Category of the agent, of the client or of either, and allowed for the company.
    const QVariant modo = c.scalar("SELECT /*PRG# 0263*/ FILTRO_CATEGORIA_PEDIDO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                   {{"E", valor(q, "CODIGO_EMPRESA")}});
    const int m = modo.isNull() ? -1 : modo.toInt();
    if (m >= 0 && m <= 3) {
        const QString rep = "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R";
        const QString cli = "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = :C";
        const QString lista = m == 0 ? rep : m == 1 ? cli : rep + " UNION " + cli;
        const int ok = c.scalar("SELECT COUNT(*) FROM KORVA_VEN.CATEGORIA_PEDIDO K WHERE K.SEQUENCIAL_CATEGORIA_PEDIDO = :K\n"
                                "   AND K.SEQUENCIAL_CATEGORIA_PEDIDO IN (" + lista + ")\n"
                                "   AND (NVL(K.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA X\n"
                                "        WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = K.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_EMPRESA = :E))",
                                {{"K", valor(q, "SEQUENCIAL_CATEGORIA_PEDIDO")}, {"R", valor(q, "CODIGO_REPRESENTANTE")},
                                 {"C", valor(q, "CODIGO_CLIENTE")}, {"E", valor(q, "CODIGO_EMPRESA")}})
                           .toInt();
        if (ok == 0)
            recusa(m == 0   ? QString::fromUtf8("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!")
                   : m == 1 ? QString::fromUtf8("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!")
                            : QString::fromUtf8("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a "
                                                "Empresa do Pedido!!"),
                   ui::MessageKind::Information);
    }
    // 8. Price table by number (of the company when tables are decentralised), and of the agent.
    const bool descentralizada =
        c.scalar("SELECT TABELA_PRECO_DESCENTRALIZADA FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                 {{"E", valor(q, "CODIGO_EMPRESA")}})
            .toInt() == 1;
    const QString empresaTabela = descentralizada ? " AND CODIGO_EMPRESA = :E" : "";
    q.fieldByName("SEQUENCIAL_TABELA_PRECO")
        .setValue(c.scalar("SELECT MIN(SEQUENCIAL_TABELA_PRECO) FROM KORVA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N" + empresaTabela,
                           {{"N", valor(q, "NUMERO_TABELA")}, {"E", valor(q, "CODIGO_EMPRESA")}}));
    const bool botaoTabela = digitacao && digitacao->B_TabelaPreco && digitacao->B_TabelaPreco->isEnabled();
    if (botaoTabela &&
        c.scalar("SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
                 "  JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO\n"
                 " WHERE TR.SEQUENCIAL_TABELA_PRECO = :T AND TR.CODIGO_REPRESENTANTE = :R" +
                     QString(descentralizada ? " AND T.CODIGO_EMPRESA = :E" : ""),
                 {{"T", valor(q, "SEQUENCIAL_TABELA_PRECO")}, {"R", valor(q, "CODIGO_REPRESENTANTE")},
                  {"E", valor(q, "CODIGO_EMPRESA")}})
                .toInt() == 0)
        recusa(QString::fromUtf8("Essa Tabela de Preço não pertence a este Representante!"), ui::MessageKind::Error);
    // 9. Payment condition allowed for the client's situation.
    q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .setValue(c.scalar("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :C",
                           {{"C", valor(q, "CODIGO_CONDICAO_PAGAMENTO")}}));
    if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.CONDICAO_SITUACAO CS JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_SITUACAO = CS.CODIGO_SITUACAO\n"
                 " WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :S AND CL.CODIGO_CLIENTE = :C",
                 {{"S", valor(q, "SEQUENCIAL_CONDICAO_PAGAMENTO")}, {"C", valor(q, "CODIGO_CLIENTE")}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::MessageKind::Error);
    // 10. Charging species of the client or of the agent.
    if (digitacao && digitacao->especie_pagamento_cliente == 1) {
        if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_CLIENTE = :C",
                     {{"S", valor(q, "ID_ESPECIE_COBRANCA")}, {"C", valor(q, "CODIGO_CLIENTE")}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Essa Espécie de Pagamento não é autorizada para este Cliente!"), ui::MessageKind::Error);
    } else if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_REPRESENTANTE = :R",
                        {{"S", valor(q, "ID_ESPECIE_COBRANCA")}, {"R", valor(q, "CODIGO_REPRESENTANTE")}})
                   .toInt() == 0) {
        recusa(QString::fromUtf8("Essa Espécie de Pagamento não é desse Representante!"), ui::MessageKind::Error);
    }
    // 11. Agent of the order's region (and of the user's regions when he sees only his own).
    if (filtro == "R") {
        const bool todas = digitacao && digitacao->Q_VerificaPermissao->active() &&
                           digitacao->Q_VerificaPermissao->fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
        if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.REGIAO_REPRESENTANTE RR JOIN KORVA_FIN.REPRESENTANTE R\n"
                     "    ON R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                     " WHERE E.CODIGO_ENTIDADE = :A AND RR.SEQUENCIAL_REGIAO_VENDA = :G" +
                         QString(todas ? "" : "\n   AND RR.SEQUENCIAL_REGIAO_VENDA IN (SELECT SEQUENCIAL_REGIAO_VENDA FROM "
                                              "KORVA_FIN.REGIAO_USUARIO WHERE USUARIO = USER)"),
                     {{"A", valor(q, "CODIGO_ENTIDADE_REPRESENTANTE")}, {"G", valor(q, "SEQUENCIAL_REGIAO_VENDA")}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Este não é um agente válido! "), ui::MessageKind::Information);
    }
    // 12. The client's entity is a client of the agent.
    if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                 "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE\n"
                 " WHERE E.CODIGO_ENTIDADE = :C AND CR.CODIGO_REPRESENTANTE = :R",
                 {{"C", valor(q, "CODIGO_ENTIDADE_CLIENTE")}, {"R", valor(q, "CODIGO_REPRESENTANTE")}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Este Cliente não pertence ao Agente informado! "), ui::MessageKind::Information);
    // 13. The order joins the run's id list.
    InsereClausulaIn(0, valor(q, "SEQUENCIAL_PEDIDO").toDouble());
    // 14. Commercial section of the client.
    const int secoes = c.scalar("SELECT COUNT(*) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C",
                                {{"C", valor(q, "CODIGO_CLIENTE")}})
                           .toInt();
    if (secoes > 0 && !vazio(valor(q, "ID_SECAO_COMERCIAL"))) {
        if (c.scalar("SELECT COUNT(*) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C AND ID_SECAO_COMERCIAL = :S",
                     {{"C", valor(q, "CODIGO_CLIENTE")}, {"S", valor(q, "ID_SECAO_COMERCIAL")}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Seção inválida para o cliente informado !"), ui::MessageKind::Error);
    } else {
        q.fieldByName("ID_SECAO_COMERCIAL").clear();
    }
}
