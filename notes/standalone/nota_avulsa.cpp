#include "notes/standalone/nota_avulsa.h"

#include "platform/ui/window_registry.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "edoc/control/controle_tipo_documento.h"
#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "framework/entry_grid5.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "notes/invoiced/nota_faturada.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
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

TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

std::function<void(IImplementsEdoc*&, double)> TF_Nota_Avulsa::CriaConsoleEdoc = [](IImplementsEdoc*& console,
                                                                                     double empresa) {
    criarTelaEdoc(0, console, empresa);
};

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The columns the note row writes besides its key and SEQUENCIAL_LANCAMENTO.
const QStringList kColunasNota = {
    "NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_FORNECEDOR", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA",
    "DATA_EMISSAO", "TOTAL_PRODUTOS", "VALOR_TOTAL", "OBSERVACOES", "DESCONTO", "FRETE", "DESPESAS_ACESSORIAS",
    "OBSERVACOES_LIVROS_FISCAIS", "OBSERVACOES_CORPO", "OBSERVACOES_ADICIONAIS", "QUANTIDADE_VOLUMES",
    "ESPECIE_VOLUMES", "MARCA", "PRORROGACAO_VENCIMENTO", "SEQUENCIAL_ROMANEIO", "TIPO_FRETE",
    "SEQUENCIAL_TIPO_TRANSFERENCIA", "NUMERO_LIVROS", "CODIGO_CLIENTE", "CODIGO_EMPRESA_ORIGEM", "SEQUENCIAL_DISPLAY",
    "DATA_CANCELAMENTO", "SEQUENCIAL_TRANSPORTADORA", "USUARIO_CANCELAMENTO", "SEQUENCIAL_CATEGORIA_PEDIDO",
    "PESO_BRUTO", "PESO_LIQUIDO", "ORIGEM", "PLACA_VEICULO", "ID_PROPRIEDADE_RURAL", "NOTA_MANUAL", "VALOR_IPI",
    "ALIQUOTA_FRETE", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
    "SELO_FISCAL", "UF", "NUMERO_COMPLEMENTO", "CODIGO_INDICE", "UF_PLACA", "ID_NOTA_FISCAL_REFERENCIA",
    "SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "SITUACAO", "CHAVE_ACESSO_NFE",
    "CODIGO_ATIVIDADE_SERVICO", "ID_PESAGEM", "FINALIDADE_EMISSAO", "DESCONTO_VALOR", "SEQUENCIAL_PORTO",
    "VALOR_ICMS_ST", "BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO",
    "VALOR_TOTAL_IBS_UF", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "VALOR_TOTAL_IBS_MUN",
    "VALOR_TOTAL_IBS", "VALOR_TOTAL_PRESUMIDO_IBS", "VALOR_TOTAL_PRESUMIDO_IBS_SUS", "VALOR_DIFERIMENTO_CBS",
    "VALOR_CBS_DEVOLVIDO", "VALOR_TOTAL_CBS", "VALOR_TOTAL_PRESUMIDO_CBS", "VALOR_TOTAL_PRESUMIDO_CBS_SUS",
    "SEQUENCIAL_LOCAL_ENTREGA", "GTA_NUMERO", "GTA_SERIE", "GTA_UF"};


const char* kSqlNotas =
    "SELECT /*PRG #4486*/ * FROM (\n"
    "SELECT NS.*,\n"
    "       NVL(NS.SITUACAO, DECODE((SELECT COUNT(1) FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA DV\n"
    "                                 WHERE DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA), 0, 'P', 'D')) SITUACAO_NOTA,\n"
    "       CLI.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLI.CGC CGC_CLIENTE, CLI.UF ESTADO_CLIENTE, CLI.ENDERECO ENDERECO_CLIENTE,\n"
    "       CLI.CIDADE CIDADE_CLIENTE, CLI.BAIRRO BAIRRO_CLIENTE, CLI.CEP CEP_CLIENTE, CLI.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,\n"
    "       CLI.ENDERECO_COBRANCA, CLI.SUFRAMA, CLI.DATA_VALIDADE_SUFRAMA, CLI.ORGAO_PUBLICO,\n"
    "       CP.OPERACAO, CP.DESCRICAO DESCRICAO_CATEGORIA, CP.NOTA_COMPLEMENTO, NVL(CP.NFE_PRODUTOR_RURAL, 0) NFE_PRODUTOR_RURAL,\n"
    "       CP.CODIGO_EMPENHO, EMP.DESCRICAO DESCRICAO_EMPENHO, CP.CODIGO_OBJETO_CUSTO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
    "       EMP.CODIGO_CONTA_CONTABIL,\n"
    "       (SELECT COUNT(*) FROM KORVA_MAT.TRANSFERENCIA T WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) TRANSFERENCIA,\n"
    "       NVL(NS.ID_CUPOM, 0) NOTA_PDV, NVL(E.INCIDE_ISS, 0) INCIDE_ISS, E.RAMO_ATIVIDADE, E.UF UF_EMPRESA,\n"
    "       NVL((SELECT F.UF FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR AND F.CGC IS NOT NULL),\n"
    "           CLI.UF) UF_CLIENTE_FORNECEDOR,\n"
    "       SUBSTR(CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL AND NVL(NF.EMITENTE, 0) = 0\n"
    "                   THEN KORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')\n"
    "                   ELSE KORVA_NFE.DESCRICAO_SITUACAO(NS.SITUACAO, 'NS') END, 1, 255) DESC_SITUACAO,\n"
    "       CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL AND NVL(NF.EMITENTE, 0) = 0\n"
    "            THEN KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)) END DESC_FORMA_EMISSAO,\n"
    "       NVL(MNF.CODIGO, MCP.CODIGO) MODELO_DOCUMENTO,\n"
    "       NVL(CASE WHEN MNF.ID_MODELO_DOCUMENTO_EFD IS NOT NULL THEN MNF.VALIDA_CFOP ELSE MCP.VALIDA_CFOP END, 0) VALIDA_CFOP,\n"
    "       CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL THEN NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH:MI') END CRIACAO,\n"
    "       REF.NOTA_SAIDA NUMERO_NOTA_REFERENCIADA, REF.ESPECIE ESPECIE_REFERENCIADA, REF.SERIE SERIE_REFERENCIADA,\n"
    "       REF.DATA_EMISSAO DATA_EMISSAO_REFERENCIADA,\n"
    "       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, PR.DESCRICAO,\n"
    "       COND.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
    "       PED.NUMERO_PEDIDO, PED.DATA_EMISSAO EMISSAO_PEDIDO, IND.DESCRICAO DESCRICAO_INDICE,\n"
    "       PDV.CODIGO_PDV, PDV.NOME_PDV, ATV.DESCRICAO DESCRICAO_COD_ATIVIDADE, PORTO.DESCRICAO DESC_PORTO,\n"
    "       GTA.NOME DESC_GTA_UF, LE.RAZAO_SOCIAL NOME_LOCAL_ENTREGA, LE.ENDERECO ENDERECO_LOCAL_ENTREGA,\n"
    "       CASE WHEN LE.NUMERO_MUNICIPIO IS NOT NULL THEN LE.ENDERECO || '   Nrº ' || LE.NUMERO_MUNICIPIO\n"
    "            ELSE LE.ENDERECO END DESCRICAO_LOCAL_ENTREGA\n"
    "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
    "  JOIN KORVA_FIN.INDICE IND ON IND.CODIGO_INDICE = NS.CODIGO_INDICE\n"
    "  LEFT JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  LEFT JOIN KORVA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = CP.CODIGO_EMPENHO\n"
    "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = CP.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MNF ON MNF.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MCP ON MCP.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN KORVA_MAT.NOTA_SAIDA REF ON REF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA\n"
    "  LEFT JOIN KORVA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO COND ON COND.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN KORVA_FIN.PDV PDV ON PDV.SEQUENCIAL_PDV = NS.SEQUENCIAL_PDV\n"
    "  LEFT JOIN KORVA_MAT.CODIGO_ATIVIDADE ATV ON ATV.CODIGO_ATIVIDADE = NS.CODIGO_ATIVIDADE_SERVICO\n"
    "  LEFT JOIN KORVA_VEN.PORTO PORTO ON PORTO.SEQUENCIAL_PORTO = NS.SEQUENCIAL_PORTO\n"
    "  LEFT JOIN KORVA_MAT.ESTADO GTA ON GTA.UF = NS.GTA_UF\n"
    "  LEFT JOIN KORVA_FIN.V_LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = NS.SEQUENCIAL_LOCAL_ENTREGA\n"
    " WHERE NS.ORIGEM = 'M' AND NS.CODIGO_EMPRESA = :EMPRESA\n"
    "   AND NS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    ") X WHERE X.SITUACAO_NOTA IN (SELECT C.CARACTER FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 0)\n"
    " ORDER BY X.DATA_EMISSAO DESC, X.NOTA_SAIDA DESC";

db::Query* novaQuery(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

void abre(db::Query& q, std::initializer_list<std::pair<const char*, QVariant>> params) {
    q.close();
    for (const auto& p : params)
        if (db::Param* par = q.params().find(p.first)) par->setValue(p.second);
    q.open();
}

// A colour as the situation procedure names it ("clRed", "clNavy", ...).
QColor corNomeada(QString nome) {
    nome = nome.trimmed();
    if (nome.startsWith("cl", Qt::CaseInsensitive)) nome = nome.mid(2);
    return QColor(nome.toLower());
}

bool visivel(QWidget* w) { return w && !w->isHidden(); }

void foca(QWidget* w) {
    if (w && w->isEnabled() && !w->isHidden()) w->setFocus();
}

[[noreturn]] void recusa(const QString& texto, QWidget* foco = nullptr,
                         ui::MessageKind tipo = ui::MessageKind::Error) {
    ui::showMessage(texto, tipo);
    foca(foco);
    throw ui::Abort();
}

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(QWidget* owner) : TF_EntryGrid2(owner, "F_Nota_Avulsa") {
    F_Nota_Avulsa = this;
    TF_Titulo_Receber_Novo::NotaAvulsaAberta = [] { return F_Nota_Avulsa != nullptr; };
    // A receivable posted while this window exists belongs to its current note.
    NotaAvulsaDoTitulo() = [this]() -> std::optional<NotaDoTitulo> {
        if (!Q_Nota_Saida || !Q_Nota_Saida->active() || Q_Nota_Saida->isEmpty()) return std::nullopt;
        return NotaDoTitulo{QVariant(), Q_Nota_Saida->fieldByName("SEQUENCIAL_NOTA_SAIDA").value()};
    };
    setCaption("Nota Fiscal de Saída Manual");
    B_Print->hide();
    Imprime1->setVisible(false);
    B_Localiza = CriaBotaoBarra(ToolBar1, static_cast<QHBoxLayout*>(ToolBar1->layout()), "B_Localiza", "&Localiza",
                                "Localiza um registro");
    b_eDoc = CriaBotaoBarra(ToolBar1, static_cast<QHBoxLayout*>(ToolBar1->layout()), "b_eDoc", "e&Doc",
                            "Abrir gerenciador eDoc");
    B_Localiza->onClick = [this](QObject*) { B_LocalizaClick(); };
    b_eDoc->onClick = [this](QObject*) { b_eDocClick(); };
    Localiza1 = PopupMenu1->addItem("Localiza1", "Localiza", ui::textToShortCut("Ctrl+L"));
    Localiza1->onClick = [this](QObject*) { B_LocalizaClick(); };
    eDoc1 = PopupMenu1->addItem("eDoc1", "eDoc", ui::textToShortCut("Ctrl+D"));
    eDoc1->onClick = [this](QObject*) { b_eDocClick(); };

    Q_Empresa = novaQuery(
        "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL AS RAZAO_SOCIAL, UF,\n"
        "       CIDADE || ' - ' || UF AS CIDADE, RAZAO_SOCIAL AS NOME_EMPRESA\n"
        "  FROM KORVA_FIS.EMPRESA E WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);

    auto* topo = ui::addRow(Corpo);
    combo_empresas = ui::labelled(topo, "Empresa", new ui::DBLookupComboBox(this, "combo_empresas"), 1);
    combo_empresas->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    combo_empresas->onChange = [this](QObject*) {
        const QVariant k = combo_empresas->keyValue();
        if (!k.isNull()) Q_Empresa->locate("CODIGO_EMPRESA", k);
    };
    ADTDataInicial = ui::labelled(topo, "Período", new ui::DateEdit(this, "ADTDataInicial"));
    ADTDataFinal = ui::labelled(topo, "a", new ui::DateEdit(this, "ADTDataFinal"));
    auto* caixas = ui::addRow(Corpo);
    CkbAbertas = new ui::CheckBox(this, "CkbAbertas", "* Abertas");
    CkbDivergentes = new ui::CheckBox(this, "CkbDivergentes", "* Divergente");
    CkbEmEmissao = new ui::CheckBox(this, "CkbEmEmissao", "* Em Emissão");
    CkbEmitidas = new ui::CheckBox(this, "CkbEmitidas", "* Emitida");
    CkbCanceladas = new ui::CheckBox(this, "CkbCanceladas", "* Cancelada");
    CkbDenegadas = new ui::CheckBox(this, "CkbDenegadas", "* Denegada");
    for (ui::CheckBox* c : {CkbAbertas, CkbDivergentes, CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas})
        caixas->addWidget(c);
    caixas->addStretch();
    CkbAbertas->setChecked(true);
    CkbDivergentes->setChecked(true);
    CkbEmEmissao->setChecked(true);

    Upd_Nota_Saida = db::keyedUpdate("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA",
                                     QStringList{"SEQUENCIAL_LANCAMENTO"} + kColunasNota,
                                     {{"PRORROGACAO_VENCIMENTO", "NVL(:PRORROGACAO_VENCIMENTO, 0)"},
                                      {"VALOR_IPI", "NVL(:VALOR_IPI, 0)"}});
    sqlBase_ = kSqlNotas;
    Q_Nota_Saida = novaQuery(sqlBase_);
    Q_Nota_Saida->cachedUpdates = true;
    Q_Nota_Saida->updateObject = Upd_Nota_Saida;
    MainTable = Q_Nota_Saida;
    DS_Nota_Saida = new db::DataSource(Q_Nota_Saida);
    Q_Nota_Saida->beforeOpen = [this](db::Query&) { Q_Nota_SaidaBeforeOpen(); };
    Q_Nota_Saida->afterOpen = [this](db::Query&) { Q_Nota_SaidaAfterOpen(); };
    Q_Nota_Saida->afterScroll = [this](db::Query&) { Q_Nota_SaidaAfterScroll(); };
    Q_Nota_Saida->afterInsert = [this](db::Query&) { Q_Nota_SaidaAfterInsert(); };
    Q_Nota_Saida->beforePost = [this](db::Query&) { Q_Nota_SaidaBeforePost(); };
    // The emitted-by-hand step runs once the row itself has been written, for the row that was posted.
    Q_Nota_Saida->afterPost = [this](db::Query&) { Q_Nota_SaidaAfterPost(); };
    Q_Nota_Saida->afterApply = [this](db::Query&) { Q_Nota_SaidaAfterApply(); };
    Q_Nota_Saida->beforeDelete = [this](db::Query&) { Q_Nota_SaidaBeforeDelete(); };
    Q_Nota_Saida->onUpdateError = [](db::Query&, const std::exception& e, db::UpdateKind) -> db::UpdateAction {
        throw std::runtime_error(e.what());
    };

    Q_Parametros = novaQuery(
        "SELECT P.*, NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE_ATUAL FROM KORVA_VEN.PARAMETROS P\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_NumeroNFe = novaQuery(
        "SELECT C.UTILIZA_SERIE_ESPECIFICA, C.SERIE_ESPECIFICA, C.ESPECIE_ESPECIFICA,\n"
        "       DECODE(NVL(C.UTILIZA_SERIE_ESPECIFICA, 0), 0, KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO),\n"
        "              KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO, C.SERIE_ESPECIFICA, C.ESPECIE_ESPECIFICA)) NUMERO_NOTA\n"
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO");
    Q_VerificaCliente = novaQuery(
        "SELECT H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND H.DATA = (SELECT MAX(H2.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
        " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC");
    Q_buscaNumeroAtual = novaQuery(
        "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
    Q_NotaSaida = novaQuery(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, KORVA_VEN.CODIGO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
        "       KORVA_VEN.DESCRICAO_NATUREZA(NS.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO, NS.DATA_EMISSAO, NS.DATA_SAIDA,\n"
        "       E.CODIGO_ENTIDADE || ' - ' || E.NOME NOME_CLIENTE, E.TIPO_PESSOA,\n"
        // The address is the rural property's (its city by its postal code) when the note has one.
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.ENDERECO ELSE E.ENDERECO END ENDERECO,\n"
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.BAIRRO ELSE E.BAIRRO END BAIRRO,\n"
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CI.NOME ELSE E.CIDADE END CIDADE,\n"
        "       DECODE(E.UF, 'EX', NULL, CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN CI.UF ELSE E.UF END) UF,\n"
        "       DECODE(E.UF, 'EX', NULL, CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.CEP ELSE E.CEP END) CEP,\n"
        "       DECODE(E.UF, 'EX', NULL,\n"
        "              CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.INSCRICAO_ESTADUAL ELSE E.INSCRICAO_ESTADUAL END)\n"
        "           INSCRICAO_ESTADUAL,\n"
        "       DECODE(E.UF, 'EX', NULL, E.CGC) CGC,\n"
        "       NS.OBSERVACOES, NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS, NS.OBSERVACOES_LIVROS_FISCAIS,\n"
        "       NS.TOTAL_PRODUTOS, NS.VALOR_TOTAL\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = PR.CEP\n"
        "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)\n"
        " WHERE NS.ORIGEM = 'M' AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)");
    Q_Itens = novaQuery(
        "SELECT LPAD(I.CODIGO_PRODUTO, 6, '0') CODIGO_PRODUTO, I.CODIGO_UNIDADE_MEDIDA,\n"
        "       DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', I.PESO, I.QUANTIDADE) QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.DESCRICAO\n"
        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO");
    Q_Tributacao = novaQuery(
        "SELECT DISTINCT TRUNC(T.CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA,\n"
        "       T.IMPOSTO_DEBITADO, SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACOES\n"
        "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "   AND T.CODIGO_TIPO_IMPOSTO = 11 AND T.CODIGO_TIPO_TRIBUTACAO = 1");

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Nota_Saida);
    DBGrid1->addColumn("MODELO_DOCUMENTO", "Mod.", 40);
    DBGrid1->addColumn("ESPECIE", "Esp.", 40);
    DBGrid1->addColumn("SERIE", "Série", 40);
    DBGrid1->addColumn("NOTA_SAIDA", "Documento", 80);
    DBGrid1->addColumn("DESC_SITUACAO", "Situação", 120);
    DBGrid1->addColumn("DESC_FORMA_EMISSAO", "Modo", 80);
    DBGrid1->addColumn("SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 80);
    DBGrid1->addColumn("CODIGO_CLIENTE", "Destinatário", 84);
    DBGrid1->addColumn("RAZAO_SOCIAL_CLIENTE", "Razão Social", 200);
    DBGrid1->addColumn("DATA_EMISSAO", "Emissão", 80);
    DBGrid1->addColumn("DATA_SAIDA", "Saída", 80);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 100);
    DBGrid1->addColumn("CRIACAO", "Criação", 180);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->onDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_AlteraClick();
    };
    DBGrid1->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected,
                                       bool& defaultDrawing) {
        defaultDrawing = true;
        if (selected && g.hasFocus())
            p->setPen(Qt::white);
        else
            p->setPen(CorSituacao(g.rowText(linha, "SITUACAO_NOTA")));
    };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    // Wide enough for every column of the notes, within the plant's screens.
    int largura = 0;
    for (int c = 0; c < DBGrid1->columnCount(); ++c) largura += DBGrid1->columnWidth(c);
    resize(qMin(1340, largura + 60), qMax(height(), 560));

    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    F_Nota_Faturada = new TF_Nota_Faturada(this);
    finishCreate();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    FormDestroy();
    if (F_Nota_Avulsa == this) {
        F_Nota_Avulsa = nullptr;
        NotaAvulsaDoTitulo() = {};
    }
    for (db::Query* q : {Q_Parametros, Q_NumeroNFe, Q_VerificaCliente, Q_buscaNumeroAtual, Q_NotaSaida, Q_Itens,
                         Q_Tributacao})
        delete q;
    delete DS_Nota_Saida;
    delete Q_Nota_Saida;
    delete Upd_Nota_Saida;
    delete DS_Empresa;
    delete Q_Empresa;
}

void TF_Nota_Avulsa::FormDestroy() {
    if (destruido_) return;
    destruido_ = true;
    delete detalhe_.data();
    delete F_Nota_Faturada;
    F_Nota_Faturada = nullptr;
    TF_EntryGrid2::FormDestroy();
}

TF_Nota_Avulsa_Detalhe& TF_Nota_Avulsa::detalhe() {
    if (!detalhe_) detalhe_ = new TF_Nota_Avulsa_Detalhe(this);
    F_Nota_Avulsa_Detalhe = detalhe_;
    return *detalhe_;
}

double TF_Nota_Avulsa::empresaSelecionada() const {
    return Q_Empresa->active() && !Q_Empresa->isEmpty() ? Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat()
                                                        : EmpresaAtual().toDouble();
}

QString TF_Nota_Avulsa::ufEmpresaSelecionada() const {
    if (Q_Empresa->active() && !Q_Empresa->isEmpty()) return Q_Empresa->fieldByName("UF").asString();
    return BuscaValor("KORVA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", empresaSelecionada()).toString();
}

void TF_Nota_Avulsa::AbreNota(double empresa, double sequencialNota, bool emEmissao) {
    Q_Empresa->close();
    Q_Empresa->open();
    Q_Empresa->locate("CODIGO_EMPRESA", empresa);
    combo_empresas->setKeyValue(empresa);
    CkbAbertas->setChecked(true);
    CkbDivergentes->setChecked(true);
    CkbEmEmissao->setChecked(emEmissao);
    // Whatever its emission date.
    ADTDataInicial->setDate(QDate(1900, 1, 1));
    ADTDataFinal->setDate(QDate(2999, 12, 31));
    MainTable->close();
    MainTable->setSql(QString("select * from (%1) where sequencial_nota_saida = :sequencial_nota_saida").arg(sqlBase_));
    MainTable->paramByName("EMPRESA").setValue(empresa);
    MainTable->paramByName("sequencial_nota_saida").setValue(sequencialNota);
    MainTable->open();
}

// --- Showing and listing -----------------------------------------------------------------------------

void TF_Nota_Avulsa::FormShow() {
    try {
        abreJanela();
    } catch (...) {
        // A window whose opening failed has no list to work on: its failure is said once (the error goes on)
        // and it is put away, so that opening it again starts afresh instead of failing at every button.
        QTimer::singleShot(0, this, [this] { hide(); });
        throw;
    }
}

void TF_Nota_Avulsa::abreJanela() {
    const std::pair<ui::CheckBox*, const char*> caixas[] = {{CkbAbertas, "D"},    {CkbDivergentes, "I"},
                                                            {CkbEmEmissao, "E"},  {CkbEmitidas, "A"},
                                                            {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    for (const auto& [caixa, codigo] : caixas) {
        db::StoredProc sp;
        sp.setStoredProcName("KORVA_NFE.DESCRICAO_SITUACAO_TELAS");
        sp.prepare();
        sp.paramByName("SITUACAO").setAsString(codigo);
        sp.execProc();
        caixa->setText(sp.paramByName("SITUACAO").value().toString());
        const QColor cor = corNomeada(sp.paramByName("COR_LABEL").value().toString());
        // A colour the conversion cannot read leaves the box's colour as it was.
        if (!cor.isValid()) continue;
        QPalette pal = caixa->palette();
        pal.setColor(QPalette::WindowText, cor);
        caixa->setPalette(pal);
    }
    const db::ResultSet p = conexao().select(
        "/*PRG#4492*/ SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) FROM KORVA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :E",
        {{"E", EmpresaAtual()}});
    utiliza_nfe = p.rows.isEmpty() ? 0 : p.rows[0].value(0).toInt();
    tipo_ambiente = p.rows.isEmpty() ? 0 : p.rows[0].value(1).toInt();
    Q_Empresa->close();
    Q_Empresa->open();
    Q_Empresa->locate("CODIGO_EMPRESA", EmpresaAtual());
    combo_empresas->setKeyValue(EmpresaAtual());
    const QDate hoje = DataHoraServidor().date();
    ADTDataInicial->setDate(hoje.addDays(-30));
    ADTDataFinal->setDate(hoje);
    TF_EntryGrid2::FormShow();
}

void TF_Nota_Avulsa::insereSituacoes() {
    LimpaClausulaIn(0);
    const std::pair<ui::CheckBox*, const char*> caixas[] = {{CkbAbertas, "P"},   {CkbDivergentes, "D"},
                                                            {CkbEmEmissao, "G"}, {CkbEmitidas, "I"},
                                                            {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    for (const auto& [caixa, letra] : caixas)
        if (caixa->isChecked()) InsereClausulaIn(0, QString(letra));
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeOpen() {
    insereSituacoes();
    if (db::Param* p = Q_Nota_Saida->params().find("EMPRESA")) p->setValue(empresaSelecionada());
    if (db::Param* p = Q_Nota_Saida->params().find("DATA_INICIAL"))
        p->setValue(ADTDataInicial->isEmpty() ? QVariant(QDate(1900, 1, 1)) : QVariant(ADTDataInicial->date()));
    if (db::Param* p = Q_Nota_Saida->params().find("DATA_FINAL"))
        p->setValue(ADTDataFinal->isEmpty() ? QVariant(QDate(2999, 12, 31)) : QVariant(ADTDataFinal->date()));
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterOpen() {
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
                          "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST", "VALOR_TOTAL_IBS", "VALOR_TOTAL_CBS"})
        if (db::Field* f = Q_Nota_Saida->findField(c)) f->setDisplayFormat("##,###,##0.00");
    for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
        if (db::Field* f = Q_Nota_Saida->findField(c)) f->setDisplayFormat("##,###,##0.000");
    Q_Nota_SaidaAfterScroll();
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterScroll() {
    // Decided for the row in focus every time, an empty list included: there no note has a situation, and
    // nothing the buttons do touches a row. Deleting stays closed to a user without the right to delete.
    const bool vazia = Q_Nota_Saida->isEmpty();
    const QString situacao = vazia ? QString() : Q_Nota_Saida->fieldByName("SITUACAO").asString();
    bool altera = true, exclui = true;
    if (situacao == "I") {
        exclui = Q_Nota_Saida->fieldByName("NOTA_MANUAL").asInteger() == 1;
    } else if (situacao == "C" || situacao == "R") {
        altera = exclui = false;
    }
    exclui = exclui && !NO_Delete;
    B_Altera->setEnabled(altera);
    Altera1->setEnabled(altera);
    B_Exclui->setEnabled(exclui);
    Exclui1->setEnabled(exclui);
    Incide_ISS = vazia ? 0 : Q_Nota_Saida->fieldByName("INCIDE_ISS").asFloat();
}

QColor TF_Nota_Avulsa::CorSituacao(const QString& situacaoNota) const {
    ui::CheckBox* caixa = CkbCanceladas;
    if (situacaoNota == "I") caixa = CkbEmitidas;
    else if (situacaoNota == "P") caixa = CkbAbertas;
    else if (situacaoNota == "D") caixa = CkbDivergentes;
    else if (situacaoNota == "G") caixa = CkbEmEmissao;
    else if (situacaoNota == "R") caixa = CkbDenegadas;
    return caixa->palette().color(QPalette::WindowText);
}

void TF_Nota_Avulsa::B_LocalizaClick() {
    MainTable->close();
    MainTable->open();
}

// --- New, alter, delete --------------------------------------------------------------------------------

void TF_Nota_Avulsa::B_NovoClick() {
    // A transfer note opened before leaves no restriction on a new one.
    detalhe().restricaoTransferencia = false;
    detalhe().HabilitaEdicao(true);
    detalhe().NovoRegistro(*Q_Nota_Saida);
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterInsert() {
    db::Query& q = *Q_Nota_Saida;
    q.fieldByName("ORIGEM").setValue("M");
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(ProximoSequencial("KORVA_MAT.SQ_NOTA_SAIDA"));
    const QDate hoje = DataHoraServidor().date();
    q.fieldByName("DATA_SAIDA").setValue(hoje);
    q.fieldByName("DATA_EMISSAO").setValue(hoje);
    q.fieldByName("CODIGO_EMPRESA").setValue(empresaSelecionada());
    q.fieldByName("TIPO_FRETE").setValue("C");
    q.fieldByName("FINALIDADE_EMISSAO").setValue("1");
    q.fieldByName("SITUACAO").clear();
    q.fieldByName("SITUACAO_NOTA").setValue("P");
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL", "ALIQUOTA_FRETE"})
        q.fieldByName(c).setValue(0);
    q.fieldByName("CODIGO_INDICE").setValue(ValorConfiguracao("MOEDA_NACIONAL"));
    q.fieldByName("NOTA_PDV").setValue(0);
    q.fieldByName("NFE_PRODUTOR_RURAL").setValue(0);
    q.fieldByName("UF_EMPRESA").setValue(ufEmpresaSelecionada());
}

void TF_Nota_Avulsa::B_AlteraClick() {
    TF_Nota_Avulsa_Detalhe& d = detalhe();
    if (Q_Nota_Saida->isEmpty()) return;
    d.restricaoTransferencia = false;
    if (Q_Nota_Saida->fieldByName("SITUACAO").asString() != "I") {
        d.restricaoTransferencia = Q_Nota_Saida->fieldByName("TRANSFERENCIA").asInteger() == 1;
        if (!d.restricaoTransferencia) {
            d.HabilitaEdicao(true);
        } else {
            // A note made by a stock transfer: only its number and observations may change.
            d.HabilitaEdicao(false);
            d.LiberaTransferencia();
        }
        if (B_Altera->isEnabled())
            d.AlteraRegistro(*Q_Nota_Saida);
        else
            d.ConsultaRegistro(*Q_Nota_Saida);
        return;
    }
    d.HabilitaEdicao(false);
    d.B_Sair->setEnabled(true);
    d.MainTable = Q_Nota_Saida;
    d.showModal();
}

void TF_Nota_Avulsa::B_ExcluiClick() {
    if (Q_Nota_Saida->isEmpty()) return;
    const QVariant seq = Q_Nota_Saida->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    if (conexao().scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", seq}}).toInt() > 0)
        recusa("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota.", nullptr,
               ui::MessageKind::Warning);
    if (conexao().scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T\n"
                         " WHERE R.SEQUENCIAL_NOTA_SAIDA = :N AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
                         {{"N", seq}})
            .toInt() > 0)
        recusa("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois excluir a nota.",
               nullptr, ui::MessageKind::Warning);
    detalhe().ExcluiRegistro(*Q_Nota_Saida);
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeDelete() {
    manualGravada_ = QVariant();
    const QVariant seq = Q_Nota_Saida->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const QString titulos =
        "SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = :N";
    // The link rows go before their titles, so that no link is left pointing at a deleted title.
    const db::ResultSet rs = conexao().select(titulos, {{"N", seq}});
    conexao().execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", seq}});
    for (const auto& r : rs.rows)
        conexao().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", r.value(0)}});
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterPost() {
    manualGravada_ = QVariant();
    if (Q_Nota_Saida->fieldByName("NOTA_MANUAL").asInteger() != 1) return;
    // Reopening clears the situation to take the note back to typing: that save leaves it open.
    db::Field& situacao = Q_Nota_Saida->fieldByName("SITUACAO");
    if (situacao.isNull() && !situacao.oldValue().toString().isEmpty()) return;
    manualGravada_ = Q_Nota_Saida->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterApply() {
    // Only the note just posted: an apply after a delete, or the row the cursor lands on, is left alone.
    const QVariant seq = manualGravada_;
    manualGravada_ = QVariant();
    if (seq.isNull()) return;
    conexao().execute(
        "BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA; COMMIT; END;",
        {{"SEQUENCIAL_NOTA_SAIDA", seq}});
}

// --- E-document console and closing ------------------------------------------------------------------

void TF_Nota_Avulsa::b_eDocClick() {
    if (Q_Nota_Saida->isEmpty() || Q_Nota_Saida->fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::showMessage("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!");
        throw ui::Abort();
    }
    if (detalhe().NFeTrasmitidaForaSistema()) {
        ui::showMessage("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Ardeno (eDoc).");
        throw ui::Abort();
    }
    IImplementsEdoc* console = nullptr;
    CriaConsoleEdoc(console, empresaSelecionada());
    if (!console) return;
    if (Q_Nota_Saida->fieldByName("ESPECIE").asString() == "NFe") {
        console->gerenciarNFe(int(Q_Nota_Saida->fieldByName("ID_NOTA_FISCAL").asInteger()));
    } else {
        LimpaClausulaIn(10);
        const db::Bookmark atual = Q_Nota_Saida->bookmark();
        QList<db::Bookmark> linhas = DBGrid1->selectedRows();
        if (linhas.isEmpty()) linhas << atual;
        for (const db::Bookmark& b : linhas) {
            if (!Q_Nota_Saida->bookmarkValid(b)) continue;
            Q_Nota_Saida->gotoBookmark(b);
            if (!Q_Nota_Saida->fieldByName("ID_NOTA_FISCAL").isNull())
                InsereClausulaIn(10, Q_Nota_Saida->fieldByName("ID_NOTA_FISCAL").asFloat());
        }
        if (Q_Nota_Saida->bookmarkValid(atual)) Q_Nota_Saida->gotoBookmark(atual);
        console->gerenciarNFSe(10);
    }
    console = nullptr;
    MainTable->close();
    MainTable->open();
}

void TF_Nota_Avulsa::FormClose() {
    if (Q_Nota_Saida->isEmpty()) return;
    const QVariant seq = Q_Nota_Saida->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    if (detalhe_) detalhe_->reabreTributacao();
    const QString pais = BuscaValor("KORVA_FIS.PAIS", "CODIGO_PAIS", "ID_PAIS", "",
                                    BuscaValor("KORVA_FIS.EMPRESA", "ID_PAIS", "CODIGO_EMPRESA", "",
                                               Q_Nota_Saida->fieldByName("CODIGO_EMPRESA").value()))
                             .toString();
    // The computed IBS/CBS lines the tab lists are no tax lines of the note.
    const int linhas =
        conexao().scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", seq}}).toInt();
    if (pais == "55" && linhas == 0)
        conexao().execute("BEGIN KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;",
                          {{"SEQUENCIAL_NOTA_SAIDA", seq}});
}

// --- Checks before posting ------------------------------------------------------------------------

void TF_Nota_Avulsa::Q_Nota_SaidaBeforePost() {
    db::Query& q = *Q_Nota_Saida;
    TF_Nota_Avulsa_Detalhe& d = detalhe();
    const bool inserindo = q.state() == db::DataSetState::Insert;
    if (q.fieldByName("DATA_EMISSAO").isNull())
        recusa("É necessário informar a Data de Emissão da Nota! Por favor, verifique!");
    if (q.fieldByName("DATA_SAIDA").isNull()) recusa("É necessário informar a Data de Saída da Nota! Por favor, verifique!");
    if (q.fieldByName("TOTAL_PRODUTOS").isNull())
        recusa("É necessário informar o Total dos Produtos! Por favor, verifique!");
    if (q.fieldByName("CODIGO_INDICE").isNull()) recusa("É necessário informar a Moeda! Por favor, verifique!");
    const QString serie = q.fieldByName("SERIE").asString().trimmed();
    if (d.vCategoria == 1 && !serie.isEmpty()) {
        bool ok = false;
        const double n = serie.toDouble(&ok);
        if (!ok || n < 920 || n > 969)
            recusa("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                   "configuração nos Parametros Comerciais, aba Faturamento!",
                   d.DBEdit5);
    }
    if (!q.fieldByName("NUMERO_CUPOM_FISCAL").isNull() && q.fieldByName("NUMERO_CUPOM_FISCAL").asFloat() == 0)
        q.fieldByName("NUMERO_CUPOM_FISCAL").clear();
    abre(*Q_buscaNumeroAtual, {{"SEQUENCIAL_NOTA_SAIDA", q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    // The number stored wins over the typed one, except on a note made by a stock transfer, whose number is
    // the one field the user may change.
    if (!Q_buscaNumeroAtual->isEmpty() && q.fieldByName("TRANSFERENCIA").asInteger() != 1)
        q.fieldByName("NOTA_SAIDA").setValue(Q_buscaNumeroAtual->fieldByName("NOTA_SAIDA").value());
    Q_buscaNumeroAtual->close();
    db::Field& categoria = q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (inserindo || categoria.value() != categoria.oldValue()) {
        if (!CategoriaPedidoAtiva(categoria.asFloat())) {
            foca(d.DBEdit17);
            throw ui::Abort();
        }
    }
    if (visivel(d.pnlNotaReferenciada) && q.fieldByName("ID_NOTA_FISCAL_REFERENCIA").asString().trimmed().isEmpty()) {
        d.ativaAba(d.TabCorpo);
        recusa("Nota Referencia deve ser informada.", d.DBEditNotaReferenciada, ui::MessageKind::Information);
    }
    if (visivel(d.pnlCupomFiscal)) {
        d.ativaAba(d.TabCorpo);
        if (d.DBEditECF->text().trimmed().isEmpty())
            recusa("ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!", d.DBEditECF,
                   ui::MessageKind::Information);
        if (d.DBEditCupom->text().trimmed().isEmpty()) {
            foca(d.DBEditCupom);
            throw std::runtime_error("ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!");
        }
        if (q.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").isNull())
            recusa("ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!",
                   d.DBEditDataCupom, ui::MessageKind::Information);
    }
    if (q.fieldByName("OPERACAO").asString() == "V") {
        abre(*Q_VerificaCliente, {{"CODIGO_CLIENTE", q.fieldByName("CODIGO_CLIENTE").value()}});
        const QString tipo = Q_VerificaCliente->isEmpty() ? QString() : Q_VerificaCliente->fieldByName("TIPO").asString();
        Q_VerificaCliente->close();
        if (tipo == "B") {
            ui::showMessage("Não é possível realizar esta operação com um cliente bloqueado.", ui::MessageKind::Error,
                            "Cliente bloqueado");
            throw ui::Abort();
        }
    }
    if (visivel(d.GroupBox2)) {
        if (q.fieldByName("FINALIDADE_EMISSAO").asString().trimmed().isEmpty()) q.fieldByName("FINALIDADE_EMISSAO").setValue("2");
    } else {
        q.fieldByName("FINALIDADE_EMISSAO").setValue(d.NFE_transferencia_icms == 1 ? "3" : "1");
    }
    q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .setValue(BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
                             "", q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value()));
    const QString pedido = q.fieldByName("NUMERO_PEDIDO").asString().trimmed();
    if (!pedido.isEmpty()) {
        const db::ResultSet rs = conexao().select(
            "SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :P AND CODIGO_EMPRESA = :E",
            {{"P", pedido}, {"E", q.fieldByName("CODIGO_EMPRESA").value()}});
        if (rs.rows.isEmpty()) recusa("Pedido inexistente!", d.DBEditPedido);
        q.fieldByName("SEQUENCIAL_PEDIDO").setValue(rs.rows[0].value(0));
        q.fieldByName("SEQUENCIAL_ROMANEIO").setValue(rs.rows[0].value(1));
    } else {
        q.fieldByName("SEQUENCIAL_PEDIDO").clear();
        q.fieldByName("SEQUENCIAL_ROMANEIO").clear();
    }
    const QString calculo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    if ((calculo == "METODO_C" || calculo == "METODO_F") && !q.fieldByName("ID_PROPRIEDADE_RURAL").asString().trimmed().isEmpty()) {
        q.fieldByName("UF").setValue(conexao().scalar(
            "SELECT CI.UF FROM KORVA_PEC.PROPRIEDADE_RURAL P LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = P.CEP\n"
            "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE) WHERE P.ID_PROPRIEDADE_RURAL = :P",
            {{"P", q.fieldByName("ID_PROPRIEDADE_RURAL").value()}}));
    }
    db::Field& total = q.fieldByName("VALOR_TOTAL");
    if (!inserindo && total.value().toDouble() != total.oldValue().toDouble()) {
        const QVariant seq = q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
        if (conexao().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N AND DATA_BAIXA IS NOT NULL",
                             {{"N", seq}}).toInt() > 0)
            throw std::runtime_error("A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota");
        d.Q_Titulo_Receber->close();
        d.Q_Titulo_Receber->open();
        for (d.Q_Titulo_Receber->first(); !d.Q_Titulo_Receber->eof(); d.Q_Titulo_Receber->next()) {
            const QVariant titulo = d.Q_Titulo_Receber->fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
            if (conexao().scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T AND ORIGEM = 'M'",
                                 {{"T", titulo}}).toInt() > 0)
                throw std::runtime_error("A Atualização do valor do Titulo não será permitida, pois existem instruções cadastras para este Título");
            conexao().execute("DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T AND ORIGEM = 'A'",
                              {{"T", titulo}});
        }
        // The link rows of the titles go with them.
        conexao().execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN\n"
                          " (SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N)",
                          {{"N", seq}});
        conexao().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", seq}});
    }
    if (!categoria.isNull() &&
        conexao().scalar("SELECT NVL(PERMITE_NOTA_AVULSA, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                         {{"C", categoria.value()}}).toInt() != 1)
        recusa("Categoria informada não permite fazer nota avulsa.", d.DBEdit17);
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && inserindo)
        conexao().execute("begin lock table /*PRG #4486*/ korva_mat.nota_saida, korva_mat.nota_entrada in exclusive mode; end;");
    db::Field& numero = q.fieldByName("NOTA_SAIDA");
    if (inserindo || numero.value() != numero.oldValue()) ConfirmaNumeroNota();
    if (conexao().scalar("SELECT COUNT(*) FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :C\n"
                         "   AND NVL(C.PERMITE_NOTA_AVULSA, 0) = 1 AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS\n"
                         "   (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                         "       AND CE.CODIGO_EMPRESA = :E))",
                         {{"C", categoria.value()}, {"E", q.fieldByName("CODIGO_EMPRESA").value()}}).toInt() == 0)
        recusa("Categoria não encontrada ou não permitida para a Empresa da Nota!", d.DBEdit17);
    if (visivel(d.pnlEmbarque) && q.fieldByName("SEQUENCIAL_PORTO").isNull() && q.fieldByName("SITUACAO").asString() != "F")
        recusa("Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório informar o "
               "Porto Embarque da aba transportes! Por favor verifique!");
    const double cliente = q.fieldByName("CODIGO_CLIENTE").asFloat();
    if (!q.fieldByName("CODIGO_CLIENTE").isNull() && cliente != 0 &&
        EntidadeAtiva(BuscaValor("KORVA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "", cliente).toDouble()) == 0)
        recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    const double transportadora = q.fieldByName("SEQUENCIAL_TRANSPORTADORA").asFloat();
    if (!q.fieldByName("SEQUENCIAL_TRANSPORTADORA").isNull() && transportadora != 0 &&
        EntidadeAtiva(BuscaValor("KORVA_VEN.TRANSPORTADORA", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA", "", transportadora)
                          .toDouble()) == 0)
        recusa("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
}

// --- Numbering by category ----------------------------------------------------------------------------

double TF_Nota_Avulsa::PulaFinalZeros(double numero) {
    const QString texto = QString::number(qint64(numero));
    if (texto.size() > 6 && texto.endsWith("000000")) return numero + 1;
    return numero;
}

double TF_Nota_Avulsa::ProximoNumeroLivre(const QString& especie, const QString& serie) {
    const double n = conexao()
                         .scalar("SELECT GREATEST(NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E\n"
                                 "                      AND UPPER(ESPECIE) = UPPER(:ES) AND SERIE = :SE), 0),\n"
                                 "                NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E\n"
                                 "                      AND UPPER(ESPECIE) = UPPER(:ES) AND SERIE = :SE AND ORIGEM IN ('D', 'F')), 0)) + 1 FROM DUAL",
                                 {{"E", empresaSelecionada()}, {"ES", especie}, {"SE", serie}})
                         .toDouble();
    return PulaFinalZeros(n);
}

void TF_Nota_Avulsa::abreCategoria(const QString& tipo) {
    abre(*Q_NumeroNFe, {{"CODIGO_EMPRESA", empresaSelecionada()},
                        {"TIPO", tipo},
                        {"SEQUENCIAL_CATEGORIA_PEDIDO", Q_Nota_Saida->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
}

void TF_Nota_Avulsa::ValidarCategoria_ComValidacao() {
    db::Query& q = *Q_Nota_Saida;
    TF_Nota_Avulsa_Detalhe& d = detalhe();
    abre(*Q_Parametros, {{"CODIGO_EMPRESA", empresaSelecionada()}});
    abreCategoria("NS");
    const bool servico = d.NOTA_SERVICO_ELETRONICA == 1;
    if (!servico && !Q_NumeroNFe->isEmpty() && Q_NumeroNFe->fieldByName("UTILIZA_SERIE_ESPECIFICA").asInteger() == 1) {
        q.fieldByName("ESPECIE").setValue(Q_NumeroNFe->fieldByName("ESPECIE_ESPECIFICA").value());
        q.fieldByName("SERIE").setValue(Q_NumeroNFe->fieldByName("SERIE_ESPECIFICA").value());
        Q_NumeroNFe->close();
        SugereNumero(numeroDaCategoria("NS"));
        return;
    }
    auto param = [this](const char* c) {
        return Q_Parametros->isEmpty() ? QVariant() : Q_Parametros->fieldByName(c).value();
    };
    q.fieldByName("ESPECIE").setValue(servico ? param("ESPECIE_NFSE") : param("ESPECIE"));
    const double empresa = empresaSelecionada();
    const QString ramo = RamoAtividadeEmpresa(empresa);
    const QString calculo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    const bool plantas = ramo == "FRIG" || ramo == "SOAP";
    if (plantas || (calculo.isEmpty() && (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)))) {
        if (param("SERIE").isNull() && !servico) {
            Q_NumeroNFe->close();
            ui::showMessage("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para "
                            "a empresa " + QString::number(qint64(empresa)) + ".",
                            ui::MessageKind::Error);
            throw ui::Abort();
        }
        q.fieldByName("SERIE").setValue(param("SERIE"));
    }
    if (utiliza_nfe == 1) {
        Q_NumeroNFe->close();
        SugereNumero(numeroDaCategoria(servico ? "NFS" : (d.NFE_PRODUTOR_RURAL == 1 ? "NSP" : "NS")));
        q.fieldByName("SERIE").setValue(servico ? param("SERIE_NFSE") : param("SERIE"));
        return;
    }
    Q_NumeroNFe->close();
    if (calculo == "METODO_A" || calculo == "METODO_I") {
        q.fieldByName("NOTA_SAIDA").setValue(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    } else if (param("CONTROLA_NUMERACAO_NOTA").toInt() != 0) {
        q.fieldByName("ESPECIE").setValue(param("ESPECIE"));
        q.fieldByName("SERIE").setValue(param("SERIE"));
        const QString especie = param("ESPECIE").toString(), serie = param("SERIE").toString();
        SugereNumero([this, especie, serie] { return ProximoNumeroLivre(especie, serie); });
    } else {
        const bool porSerie = plantas || calculo.isEmpty();
        const QVariant serie = param("SERIE");
        SugereNumero([this, porSerie, empresa, serie]() -> QVariant {
            const double n = conexao()
                                 .scalar(QString("SELECT GREATEST(NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E\n"
                                                 "   AND ESPECIE = 'NF'%1), 0),\n"
                                                 " NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E\n"
                                                 "   AND ORIGEM IN ('D', 'F')), 0)) + 1 FROM DUAL")
                                             .arg(porSerie ? " AND SERIE = :SE" : ""),
                                         {{"E", empresa}, {"SE", serie}})
                                 .toDouble();
            return PulaFinalZeros(n);
        });
    }
}

void TF_Nota_Avulsa::SugereNumero(std::function<QVariant()> como) {
    sugestao_ = std::move(como);
    numeroSugerido_ = sugestao_();
    Q_Nota_Saida->fieldByName("NOTA_SAIDA").setValue(numeroSugerido_);
}

std::function<QVariant()> TF_Nota_Avulsa::numeroDaCategoria(const QString& tipo) {
    return [this, tipo] {
        abreCategoria(tipo);
        const QVariant n = Q_NumeroNFe->isEmpty() ? QVariant() : QVariant(Q_NumeroNFe->fieldByName("NUMERO_NOTA").asFloat());
        Q_NumeroNFe->close();
        return n;
    };
}

void TF_Nota_Avulsa::ConfirmaNumeroNota() {
    db::Query& q = *Q_Nota_Saida;
    db::Field& numero = q.fieldByName("NOTA_SAIDA");
    if (numero.isNull()) return;
    const auto ocupado = [&] {
        return conexao()
                   .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND ESPECIE = :ES\n"
                           "   AND SERIE = :SE AND NOTA_SAIDA = :N AND SEQUENCIAL_NOTA_SAIDA <> :S",
                           {{"E", q.fieldByName("CODIGO_EMPRESA").value()},
                            {"ES", q.fieldByName("ESPECIE").value()},
                            {"SE", q.fieldByName("SERIE").value()},
                            {"N", numero.value()},
                            {"S", q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}})
                   .toInt() > 0;
    };
    if (!ocupado()) return;
    if (sugestao_ && numero.asFloat() == numeroSugerido_.toDouble()) {
        SugereNumero(sugestao_);
        if (!ocupado()) return;
    }
    recusa(QString("O número %1 da série %2 já está gravado em outra nota! Por favor, verifique!")
               .arg(numero.asString(), q.fieldByName("SERIE").asString()),
           detalhe_ ? detalhe_->DBEditNota : nullptr);
}

void TF_Nota_Avulsa::ValidarCategoria_SemValidacao() {
    db::Query& q = *Q_Nota_Saida;
    const db::ResultSet rs = conexao().select(
        "SELECT ESPECIE, SERIE FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    const QVariant especie = rs.rows.value(0).value(0), serie = rs.rows.value(0).value(1);
    q.fieldByName("ESPECIE").setValue(especie);
    q.fieldByName("SERIE").setValue(serie);
    SugereNumero([this, e = especie.toString(), s = serie.toString()] { return ProximoNumeroLivre(e, s); });
}

void RegistraJanelaNotaAvulsa() {
    ui::registerWindow("F_Nota_Avulsa", [] { return new TF_Nota_Avulsa(nullptr); });
}
