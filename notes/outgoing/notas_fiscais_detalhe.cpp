#include "notes/outgoing/notas_fiscais_detalhe.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "notes/outgoing/notas_fiscais.h"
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
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const QColor kMenu = ui::stringToColor("clMenu");
const QColor kJanela = ui::stringToColor("clWindow");

void colore(QWidget* w, const QColor& c) { ui::setColor(w, c); }

bool podeFocar(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

}  // namespace

TF_NotasFiscaisDetalhe::TF_NotasFiscaisDetalhe(TF_NotasFiscais& lista)
    : TF_DetailGrid5(nullptr, "F_NotasFiscaisDetalhe"), lista_(lista) {
    setCaption("Detalhes Nota Fiscal");
    resize(980, 701);
    F_NotasFiscaisDetalhe = this;
    SalvasJunto = {lista_.Q_Observacoes};

    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new db::Query(db::defaultDatabase());
        q->objectName = nome;
        q->setSql(sql);
        registerDataSet(q);
        return q;
    };
    Q_Parametros = consulta("Q_Parametros",
                            "SELECT SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, CONTROLA_NUMERACAO_NOTA, /*PRG #1754*/\n"
                            "       ESPECIE_DEV_MATERIA_PRIMA, SERIE_DEV_MATERIA_PRIMA, SERIE_DEVOLUCAO_ENTRADA,\n"
                            "       SERIE_NFE_SAI_PRODUTOR_RURAL, ESPECIE_NFE_SAI_PRODUTOR_RURAL, LIMITE_QUEBRA_PESO,\n"
                            "       NVL(VERSAO_XML_NFE, '3.10') AS VERSAO_XML_NFE, UTILIZA_NFE\n"
                            "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ModalidadeFrete = consulta(
        "Q_ModalidadeFrete",
        "SELECT CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) AS DESCRICAO,\n"
        "       CASE WHEN CODIGO_MODALIDADE_FRETE = 0 THEN 'C' WHEN CODIGO_MODALIDADE_FRETE = 1 THEN 'F'\n"
        "            ELSE TO_CHAR(CODIGO_MODALIDADE_FRETE) END AS CODIGO\n"
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE (:VERSAO > 3 OR CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9))\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE");
    Q_ModalidadeFrete->beforeOpen = [this](db::Query& q) {
        const QString versao = Q_Parametros->active() && !Q_Parametros->isEmpty()
                                   ? Q_Parametros->fieldByName("VERSAO_XML_NFE").asString()
                                   : QString("3.10");
        q.paramByName("VERSAO").setAsInteger(versao.left(1).toInt());
    };
    DS_ModalidadeFrete = new db::DataSource(Q_ModalidadeFrete);
    Q_UF = consulta("Q_UF", "SELECT UF AS UF_CLIENTE_FORNECEDOR FROM KORVA_MAT.NOTA_SAIDA\n"
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
    Q_NotaSaidaDocumentos = consulta(
        "Q_NotaSaidaDocumentos",
        "SELECT CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN 'Entrada' ELSE 'Saída' END AS TIPO, MD.CODIGO AS MODELO,\n"
        "       NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
        "       D.ID_NOTA_SAIDA_DOCUMENTOS\n"
        "  FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
    DS_NotaSaidaDocumentos = new db::DataSource(Q_NotaSaidaDocumentos);
    qrNotaRef = consulta(
        "qrNotaRef",
        "SELECT R.DATA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL R ON R.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "UNION\n"
        "SELECT NVL(E.DATA_EMISSAO, N.DATA_EMISSAO) FROM KORVA_PEC.ACERTO A\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA E ON E.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE A.SEQ_NOTA_SAIDA_DEVOLUCAO = :SEQUENCIAL_NOTA_SAIDA");

    montaCabecalho();
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    montaCorpo();
    montaItens();
    montaTransporte();
    montaValores();
    TabDocumentos = PageControl1->addPage("TabDocumentos", "Documentos Referenciados");
    auto* docs = new QVBoxLayout(TabDocumentos);
    GridDocumentos = new ui::DBGrid(this, "GridDocumentos");
    GridDocumentos->setDataSource(DS_NotaSaidaDocumentos);
    const struct {
        const char *campo, *titulo;
    } colunasDocs[] = {{"MODELO", "Modelo"},        {"TIPO", "Tipo"},          {"ESPECIE", "Espécie"},
                       {"SERIE", "Série"},          {"NUMERO_DOCUMENTO", "Documento"}, {"CATEGORIA", "Categoria"},
                       {"DATA_EMISSAO", "Emissão"}, {"VALOR_TOTAL", "Valor "}};
    for (const auto& c : colunasDocs) GridDocumentos->addColumn(c.campo, QString::fromUtf8(c.titulo), 90);
    GridDocumentos->setReadOnly(true);
    docs->addWidget(GridDocumentos, 1);

    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };

    // The child editors, each made once by the unit that registered it.
    auto faz = [this](EditorNotaSaida tipo) -> std::unique_ptr<IEditorNotaSaida> {
        const FabricaEditorNotaSaida f = FabricaEditor(tipo);
        return f ? f(*this) : nullptr;
    };
    F_NotasFiscaisFaturamentoItensDetalhe = faz(EditorNotaSaida::Faturamento);
    F_NotasFiscaisAvulsasItensDetalhe = faz(EditorNotaSaida::Avulsa);
    F_NotasFiscaisDevolucaoItensDetalhe = faz(EditorNotaSaida::Devolucao);
    F_NotasFiscaisGadoItensDetalhe = faz(EditorNotaSaida::Gado);
    F_NotasFiscaisTributacaoDetalhe = faz(EditorNotaSaida::Tributacao);
    finishCreate();
}

TF_NotasFiscaisDetalhe::~TF_NotasFiscaisDetalhe() {
    runDestroy();
    if (F_NotasFiscaisDetalhe == this) F_NotasFiscaisDetalhe = nullptr;
    F_NotasFiscaisFaturamentoItensDetalhe.reset();
    F_NotasFiscaisAvulsasItensDetalhe.reset();
    F_NotasFiscaisDevolucaoItensDetalhe.reset();
    F_NotasFiscaisGadoItensDetalhe.reset();
    F_NotasFiscaisTributacaoDetalhe.reset();
    for (ui::DBGrid* g : {GridItensSaida, GridItensServico, GridItensDevolucao, GridItensGado, GridTributacao,
                          GridDescontos, GridDocumentos})
        delete g;
    delete DBLookupModalidadeFrete;
    for (db::Query* q : {Q_Parametros, Q_ModalidadeFrete, Q_UF, Q_NotaSaidaDocumentos, qrNotaRef, Q_Item_Saida,
                         Q_Item_Servico, Q_Item_Devolucao, Q_Item_Gado, Q_Tributacao_Saida, Q_Desconto_Nota, Q_Totais})
        if (q) q->close();
    for (db::DataSource* d : {DS_ModalidadeFrete, DS_NotaSaidaDocumentos, DS_Item_Saida, DS_Item_Servico,
                              DS_Item_Devolucao, DS_Item_Gado, DS_Tributacao_Saida, DS_Desconto_Nota, DS_Totais})
        delete d;
    for (db::Query* q : {Q_Parametros, Q_ModalidadeFrete, Q_UF, Q_NotaSaidaDocumentos, qrNotaRef, Q_Item_Saida,
                         Q_Item_Servico, Q_Item_Devolucao, Q_Item_Gado, Q_Tributacao_Saida, Q_Desconto_Nota, Q_Totais})
        delete q;
    for (db::UpdateSql* u : {Upd_Item_Saida, Upd_Item_Servico, Upd_Item_Devolucao, Upd_Item_Gado, Upd_Tributacao_Saida,
                             Upd_Desconto_Nota})
        delete u;
}

db::Query& TF_NotasFiscaisDetalhe::nota() const { return *lista_.MainTable; }

TF_PesquisaGlobal5& TF_NotasFiscaisDetalhe::pesquisa() {
    // The module's lookup dialog; a window of the detail's own where the module did not make one.
    if (F_PesquisaGlobal5) return *F_PesquisaGlobal5;
    if (!pesquisaPropria_) pesquisaPropria_ = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    return *pesquisaPropria_;
}

void TF_NotasFiscaisDetalhe::ligaPesquisa(ui::DBEdit* edit, ui::SpeedButton* botao, std::function<QString()> sql,
                                          int resultado, int padrao, const char* coluna, std::function<void()> saida) {
    // The button opens the lookup; a chosen code is written and the edit's exit runs; F3 presses the button.
    botao->onClick = [this, sql, resultado, padrao, coluna, saida](QObject*) {
        const QVariant v = pesquisa().Open(sql(), resultado, padrao, 1, pgWordSearch);
        if (v.isNull()) return;
        if (nota().state() == db::DataSetState::Browse) nota().edit();
        nota().fieldByName(coluna).setValue(v);
        saida();
    };
    edit->onExit = [saida](QObject*) { saida(); };
    edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !botao->isEnabled()) return;
        key = 0;
        botao->click();
    };
}

QDate TF_NotasFiscaisDetalhe::dataConfiguracao(const QString& coluna) {
    const QVariant v = ValorConfiguracao(coluna);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::Double) return db::fromJulian(v.toDouble()).date();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t, "dd/MM/yyyy");
    if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

// --- Construction ---------------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::montaCabecalho() {
    db::DataSource* ds = lista_.DS_MainTable;
    auto campo = [&](QBoxLayout* linha, const char* nome, const QString& rotulo, const char* coluna, int esticar = 0) {
        auto* e = rotulo.isEmpty() ? new ui::DBEdit(this, nome) : ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        if (rotulo.isEmpty()) linha->addWidget(e, esticar);
        e->bind(ds, coluna);
        return e;
    };
    auto botao = [&](QBoxLayout* linha, const char* nome) {
        auto* b = new ui::SpeedButton(this, nome, "...");
        linha->addWidget(b);
        return b;
    };
    PanelCabecalho = new ui::Panel(this, "PanelCabecalho");
    auto* cab = new QVBoxLayout(PanelCabecalho);
    Corpo->addWidget(PanelCabecalho);
    auto* l1 = ui::addRow(cab);
    DBEditNota = campo(l1, "DBEditNota", "Nota", "NOTA_SAIDA");
    DBEditEspecie = campo(l1, "DBEditEspecie", QString::fromUtf8("Espécie"), "ESPECIE");
    DBEditSerie = campo(l1, "DBEditSerie", QString::fromUtf8("Série"), "SERIE");
    DBEditSituacao = campo(l1, "DBEditSituacao", QString::fromUtf8("Situação"), "DESC_SITUACAO", 1);
    DBEditSituacao->setEnabled(false);
    auto* l2 = ui::addRow(cab);
    LabelDestinatario = new ui::Label(this, "LabelDestinatario", "Cliente");
    l2->addWidget(LabelDestinatario);
    DBEditDestinatario = campo(l2, "DBEditDestinatario", QString(), "CODIGO_CLIENTE");
    b_destinatario = botao(l2, "b_destinatario");
    DBEditNomeDestinatario = campo(l2, "DBEditNomeDestinatario", QString(), "RAZAO_SOCIAL_CLIENTE", 1);
    DBEditNomeDestinatario->setEnabled(false);
    DBEditEmpresa = campo(l2, "DBEditEmpresa", "Empresa", "CODIGO_EMPRESA");
    b_empresa = botao(l2, "b_empresa");
    DBEditNomeEmpresa = campo(l2, "DBEditNomeEmpresa", QString(), "RAZAO_SOCIAL_EMPRESA", 1);
    DBEditNomeEmpresa->setEnabled(false);
    DBEditUF = campo(l2, "DBEditUF", "UF", "UF");
    DBEditNomeUF = campo(l2, "DBEditNomeUF", QString(), "NOME_UF");
    DBEditNomeUF->setEnabled(false);
    auto* l3 = ui::addRow(cab);
    DBEditCategoria = campo(l3, "DBEditCategoria", "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    b_categoria = botao(l3, "b_categoria");
    DBEditDescricaoCategoria = campo(l3, "DBEditDescricaoCategoria", QString(), "DESCRICAO_CATEGORIA", 1);
    DBEditDescricaoCategoria->setEnabled(false);
    DBEditChaveAcesso = campo(l3, "DBEditChaveAcesso", "Chave de Acesso", "CHAVE_ACESSO_NFE", 1);
    PanelPropriedade = new ui::Panel(this, "PanelPropriedade");
    auto* lp0 = new QHBoxLayout(PanelPropriedade);
    lp0->setContentsMargins(0, 0, 0, 0);
    pnlPropriedade = new ui::Panel(this, "pnlPropriedade");
    auto* lp = new QHBoxLayout(pnlPropriedade);
    lp->setContentsMargins(0, 0, 0, 0);
    lp0->addWidget(pnlPropriedade);
    DBEditPropriedade = campo(lp, "DBEditPropriedade", "Propriedade", "ID_PROPRIEDADE_RURAL");
    b_propriedade = botao(lp, "b_propriedade");
    campo(lp, "DBEditDescricaoPropriedade", QString(), "DESCRICAO_PROPRIEDADE", 1)->setEnabled(false);
    cab->addWidget(PanelPropriedade);
    // Codes are short: the names beside them take the room.
    for (ui::DBEdit* e : {DBEditNota, DBEditEspecie, DBEditSerie, DBEditDestinatario, DBEditEmpresa, DBEditCategoria})
        e->setMaximumWidth(90);
    DBEditUF->setMaximumWidth(40);

    ligaPesquisa(DBEditCategoria, b_categoria,
                 [] {
                     return QString::fromUtf8("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\"\n"
                                              "  FROM KORVA_VEN.CATEGORIA_PEDIDO");
                 },
                 2, 1, "SEQUENCIAL_CATEGORIA_PEDIDO", [this] { CategoriaExit(); });
}

void TF_NotasFiscaisDetalhe::montaCorpo() {
    db::DataSource* ds = lista_.DS_MainTable;
    auto campo = [&](QBoxLayout* linha, const char* nome, const QString& rotulo, const char* coluna) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        return e;
    };
    TabCorpo = PageControl1->addPage("TabCorpo", "Corpo da Nota");
    auto* corpo = new QVBoxLayout(TabCorpo);
    pnlNotaReferencia = new ui::Panel(this, "pnlNotaReferencia", QString::fromUtf8("Nota Referência"));
    auto* lr = new QHBoxLayout(pnlNotaReferencia);
    DBEditEspecieReferenciada = campo(lr, "DBEditEspecieReferenciada", QString::fromUtf8("Espécie"), "ESPECIE_REFERENCIADA");
    DBEditSerieReferenciada = campo(lr, "DBEditSerieReferenciada", QString::fromUtf8("Série"), "SERIE_REFERENCIADA");
    DBEditNumeroReferenciada = campo(lr, "DBEditNumeroReferenciada", QString::fromUtf8("Número"), "NUMERO_NOTA_REFERENCIADA");
    B_Nota_Referencia = new ui::SpeedButton(this, "B_Nota_Referencia", "...");
    lr->addWidget(B_Nota_Referencia);
    DBEditEmissaoReferenciada = campo(lr, "DBEditEmissaoReferenciada", QString::fromUtf8("Emissão"), "DATA_EMISSAO_REFERENCIADA");
    DBEditEmissaoReferenciada->setEnabled(false);
    B_Nota_Referencia->onClick = [this](QObject*) { B_Nota_ReferenciaClick(); };
    DBEditNumeroReferenciada->onExit = [this](QObject*) { NumeroReferenciadaExit(); };
    DBEditNumeroReferenciada->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        B_Nota_Referencia->click();
    };
    corpo->addWidget(pnlNotaReferencia);
    pnlCupomFiscal = new ui::Panel(this, "pnlCupomFiscal", "Cupom Fiscal Referenciado");
    auto* lc = new QHBoxLayout(pnlCupomFiscal);
    DBEditECF = campo(lc, "DBEditECF", "ECF", "CODIGO_PDV");
    b_ecf = new ui::SpeedButton(this, "b_ecf", "...");
    lc->addWidget(b_ecf);
    DBEditNomeECF = campo(lc, "DBEditNomeECF", "Nome", "NOME_PDV");
    DBEditNomeECF->setEnabled(false);
    DBEditCupom = campo(lc, "DBEditCupom", "Cupom", "NUMERO_CUPOM_FISCAL");
    DBEditDataCupom = campo(lc, "DBEditDataCupom", QString::fromUtf8("Emissão"), "DATA_EMISSAO_CUPOM_FISCAL");
    corpo->addWidget(pnlCupomFiscal);
    // The referenced note and coupon follow the note's category as it opens: hidden until then, so the first
    // show is sized for the note shown.
    pnlNotaReferencia->setVisible(false);
    pnlCupomFiscal->setVisible(false);
    ligaPesquisa(DBEditECF, b_ecf,
                 [this] {
                     return QString::fromUtf8("SELECT CODIGO_PDV \"Código\", NOME_PDV \"Nome\", MODELO \"Modelo\",\n"
                                              "       NUMERO_SERIE \"Numero de Série\" FROM KORVA_FIN.PDV WHERE CODIGO_EMPRESA = ") +
                            QString::number(nota().fieldByName("CODIGO_EMPRESA").asInteger());
                 },
                 1, 2, "CODIGO_PDV", [this] { ECFExit(); });

    auto* c1 = ui::addRow(corpo);
    DBEditMoeda = campo(c1, "DBEditMoeda", "Moeda", "CODIGO_INDICE");
    b_moeda = new ui::SpeedButton(this, "b_moeda", "...");
    c1->addWidget(b_moeda);
    DBEditDescricaoMoeda = new ui::DBEdit(this, "DBEditDescricaoMoeda");
    DBEditDescricaoMoeda->bind(ds, "DESCRICAO_INDICE");
    DBEditDescricaoMoeda->setEnabled(false);
    c1->addWidget(DBEditDescricaoMoeda, 1);
    ligaPesquisa(DBEditMoeda, b_moeda,
                 [] { return QString::fromUtf8("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE"); },
                 2, 1, "CODIGO_INDICE", [this] { MoedaExit(); });
    DBEditDataSaida = campo(c1, "DBEditDataSaida", QString::fromUtf8("Saída"), "DATA_SAIDA");
    DBEditDataEmissao = campo(c1, "DBEditDataEmissao", QString::fromUtf8("Emissão"), "DATA_EMISSAO");
    auto* c2 = ui::addRow(corpo);
    campo(c2, "DBEditSeloNumero", "Selo Fiscal", "SELO_FISCAL_NUMERO");
    campo(c2, "DBEditSeloDigito", QString::fromUtf8("Dígito"), "SELO_FISCAL_DIGITO");
    campo(c2, "DBEditSeloSerie", QString::fromUtf8("Série"), "SELO_FISCAL_SERIE");
    auto* volumes = new ui::GroupBox(this, "GroupBoxVolumes", QString::fromUtf8("Características dos Volumes"));
    auto* lv = new QHBoxLayout(volumes);
    campo(lv, "DBEditEspecieVolumes", QString::fromUtf8("Espécie"), "ESPECIE_VOLUMES");
    campo(lv, "DBEditQuantidadeVolumes", "Quantidade", "QUANTIDADE_VOLUMES");
    campo(lv, "DBEditPesoBruto", "Peso Bruto", "PESO_BRUTO");
    campo(lv, "DBEditPesoLiquido", QString::fromUtf8("Peso Líquido"), "PESO_LIQUIDO");
    DBEditDespesas = campo(lv, "DBEditDespesas", QString::fromUtf8("Despesas Acessórias"), "DESPESAS_ACESSORIAS");
    DBEditDespesas->setReadOnly(true);
    campo(lv, "DBEditMarca", "Marca", "MARCA");
    corpo->addWidget(volumes);
    auto memo = [&](const char* nome, const QString& rotulo, db::DataSource* fonte, const char* coluna) {
        corpo->addWidget(new QLabel(rotulo));
        auto* m = new ui::DBMemo(this, nome);
        m->bind(fonte, coluna);
        corpo->addWidget(m);
        return m;
    };
    DBMemoCorpo = memo("DBMemoCorpo", QString::fromUtf8("Observação Corpo"), lista_.DS_Observacoes, "OBSERVACOES_CORPO");
    DBMemoObservacoes = memo("DBMemoObservacoes", QString::fromUtf8("Observações"), lista_.DS_Observacoes, "OBSERVACOES");
    // Each text stops at the length it is stored with as it is typed, so a save is never refused for it.
    DBMemoCorpo->setMaxLength(TF_NotasFiscais::kObservacoesCorpo);
    DBMemoObservacoes->setMaxLength(TF_NotasFiscais::kObservacoes);
    GroupBoxLivro = new ui::GroupBox(this, "GroupBoxLivro", QString::fromUtf8("Observação Livro Fiscal"));
    auto* ll = new QVBoxLayout(GroupBoxLivro);
    DBMemoLivro = new ui::DBMemo(this, "DBMemoLivro");
    DBMemoLivro->bind(ds, "OBSERVACAO_MANUAL_LIVRO");
    ll->addWidget(DBMemoLivro);
    corpo->addWidget(GroupBoxLivro);
}

void TF_NotasFiscaisDetalhe::montaTransporte() {
    db::DataSource* ds = lista_.DS_MainTable;
    TabTransporte = PageControl1->addPage("TabTransporte", "Trans&porte");
    auto* t = new QVBoxLayout(TabTransporte);
    auto* l1 = ui::addRow(t);
    DBEditTransportadora = ui::labelled(l1, "Transportadora", new ui::DBEdit(this, "DBEditTransportadora"));
    DBEditTransportadora->bind(ds, "SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = new ui::SpeedButton(this, "b_transportadora", "...");
    l1->addWidget(b_transportadora);
    auto* nome = new ui::DBEdit(this, "DBEditNomeTransportadora");
    nome->bind(ds, "RAZAO_SOCIAL_TRANSPORTADORA");
    nome->setEnabled(false);
    l1->addWidget(nome, 1);
    ligaPesquisa(DBEditTransportadora, b_transportadora,
                 [] {
                     return QString::fromUtf8("SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                                              "  FROM KORVA_VEN.TRANSPORTADORA");
                 },
                 2, 1, "SEQUENCIAL_TRANSPORTADORA", [this] { TransportadoraExit(); });
    auto* l2 = ui::addRow(t);
    LabelFrete = new ui::Label(this, "LabelFrete", "Valor Frete");
    l2->addWidget(LabelFrete);
    DBEditFrete = new ui::DBEdit(this, "DBEditFrete");
    DBEditFrete->bind(ds, "FRETE");
    l2->addWidget(DBEditFrete);
    DBEditAliquotaFrete = ui::labelled(l2, "% Frete", new ui::DBEdit(this, "DBEditAliquotaFrete"));
    DBEditAliquotaFrete->bind(ds, "ALIQUOTA_FRETE");
    DBEditIcmsFrete = ui::labelled(l2, "ICMS Frete", new ui::DBEdit(this, "DBEditIcmsFrete"));
    DBEditIcmsFrete->bind(ds, "VALOR_ICMS_FRETE");
    DBEditIcmsFrete->setEnabled(false);
    auto* l3 = ui::addRow(t);
    ui::labelled(l3, "Placa", new ui::DBEdit(this, "DBEditPlaca"))->bind(ds, "PLACA_VEICULO");
    ui::labelled(l3, "UF Placa", new ui::DBEdit(this, "DBEditUFPlaca"))->bind(ds, "UF_PLACA");
    DBLookupModalidadeFrete =
        ui::labelled(l3, "Modalidade Frete", new ui::DBLookupComboBox(this, "DBLookupModalidadeFrete"), 1);
    DBLookupModalidadeFrete->setListSource(DS_ModalidadeFrete, "CODIGO", "DESCRICAO");
    DBLookupModalidadeFrete->bind(ds, "TIPO_FRETE");
    t->addStretch();
}

// --- Show, save, close ----------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::habilitaCampos(bool habilita) {
    for (QWidget* w : {static_cast<QWidget*>(DBEditNota), static_cast<QWidget*>(DBEditEspecie),
                       static_cast<QWidget*>(DBEditSerie), static_cast<QWidget*>(DBEditDestinatario),
                       static_cast<QWidget*>(DBEditEmpresa), static_cast<QWidget*>(DBEditUF),
                       static_cast<QWidget*>(b_empresa), static_cast<QWidget*>(b_destinatario),
                       static_cast<QWidget*>(PanelPropriedade), static_cast<QWidget*>(DBEditDataSaida),
                       static_cast<QWidget*>(DBEditDataEmissao), static_cast<QWidget*>(DBEditFrete),
                       static_cast<QWidget*>(DBEditAliquotaFrete)})
        w->setEnabled(habilita);
    const QColor cor = habilita ? kJanela : kMenu;
    for (QWidget* w : {static_cast<QWidget*>(DBEditFrete), static_cast<QWidget*>(DBEditAliquotaFrete),
                       static_cast<QWidget*>(DBEditEmpresa), static_cast<QWidget*>(DBEditNota),
                       static_cast<QWidget*>(DBEditEspecie), static_cast<QWidget*>(DBEditSerie),
                       static_cast<QWidget*>(DBEditUF), static_cast<QWidget*>(DBEditDestinatario)})
        colore(w, cor);
    if (pnlPropriedade->isVisibleTo(this)) colore(DBEditPropriedade, cor);
}

void TF_NotasFiscaisDetalhe::FormShow() {
    db::Query& n = nota();
    const QVariant seq = n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const QVariant empresa = n.fieldByName("CODIGO_EMPRESA").value();
    // 1-4.
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Parametros->open();
    habilitaCampos(true);
    const bool textoGerado =
        conexao().scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", seq}})
            .toInt() > 0;
    DBEditChaveAcesso->setReadOnly(textoGerado);
    colore(DBEditChaveAcesso, textoGerado ? kMenu : kJanela);
    FirstTabField = DBEditEmpresa;
    TF_DetailGrid5::FormShow();
    GroupBoxLivro->setVisible(true);
    // 5.
    v_calculo_faturamento = ValorConfiguracao("calculo_faturamento").toString();
    Log_Korva.clear();
    alterou_tributacao = false;
    totalCalculado_ = -1;
    LabelFrete->setText(v_calculo_faturamento == "METODO_C" ? QString::fromUtf8("Base de Cálculo Frete") : "Valor Frete");
    // 6. The item list of the note's origin.
    ramo_ = RamoAtividadeEmpresa(empresa.toDouble());
    preparaItens();
    const QString origem = n.fieldByName("DESC_ORIGEM").asString();
    ui::TabSheet* itens = nullptr;
    if (origem == "Avulsa") {
        itens = TabItensServico;
    } else if (origem == "Faturamento") {
        itens = TabItensSaida;
    } else {
        itens = ramo_ == "FRIG" && n.fieldByName("SITUACAO_DEV").asInteger() <= 0 ? TabItensGado : TabItensDevolucao;
    }
    const bool devolucao = itens == TabItensGado || itens == TabItensDevolucao;
    LabelDestinatario->setText(devolucao ? "Fornecedor" : "Cliente");
    DBEditDestinatario->bind(lista_.DS_MainTable, devolucao ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE");
    DBEditNomeDestinatario->bind(lista_.DS_MainTable, devolucao ? "RAZAO_SOCIAL_FORNECEDOR" : "RAZAO_SOCIAL_CLIENTE");
    for (ui::TabSheet* t : {TabItensSaida, TabItensServico, TabItensDevolucao, TabItensGado}) t->setTabVisible(t == itens);
    abreItens();
    PageControl1->setActivePage(TabCorpo);
    if (podeFocar(DBEditEspecieReferenciada)) DBEditEspecieReferenciada->setFocus();
    else if (podeFocar(DBEditMoeda)) DBEditMoeda->setFocus();
    // 7-8.
    Q_ModalidadeFrete->close();
    Q_ModalidadeFrete->open();
    DBLookupModalidadeFrete->reloadList();
    abreTributacao();
    Q_Desconto_Nota->close();
    Q_Desconto_Nota->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
    Q_Desconto_Nota->open();
    Q_Totais->close();
    Q_Totais->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
    Q_Totais->open();
    qrNotaRef->close();
    qrNotaRef->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
    qrNotaRef->open();
    // 9. Rural property.
    auto relacionamento = [&](int tipo) {
        return conexao()
                   .scalar("SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R\n"
                           "  JOIN KORVA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                           "  JOIN KORVA_FIN.CLIENTE C ON C.ID_ENTIDADE = R.ID_ENTIDADE\n"
                           " WHERE C.CODIGO_CLIENTE = :C AND T.CODIGO_TIPO_ENTIDADE = :T",
                           {{"C", n.fieldByName("CODIGO_CLIENTE").value()}, {"T", tipo}})
                   .toInt() > 0;
    };
    bool propriedade = false;
    if (v_calculo_faturamento == "METODO_A") propriedade = relacionamento(9);
    else if (ramo_ == "FRIG" || ramo_ == "SOAP") propriedade = relacionamento(5);
    else propriedade = ramo_ == "AGRI";
    // The header grows by the property row when it is shown (the layout takes its own heights).
    PanelPropriedade->setVisible(propriedade);
    pnlPropriedade->setVisible(propriedade);
    DBEditPropriedade->setEnabled(propriedade);
    b_propriedade->setEnabled(propriedade);
    // 10. Who may alter values.
    const bool autorizado = Usuario_Autorizado_Alterar_Notas();
    for (ui::DBEdit* e : {DBEditTotalNota, DBEditTotalProdutos}) {
        e->setEnabled(autorizado);
        colore(e, autorizado ? QColor(Qt::white) : kMenu);
    }
    // 11. Hand-made tax lines only where the company does not issue NF-e.
    tributacaoManual_ = Q_Parametros->isEmpty() || Q_Parametros->fieldByName("UTILIZA_NFE").asInteger() != 1;
    habilitaTributacao();
    // 12-15.
    validaCategoria();
    habilitaCampos(false);
    valida_cfop = int(n.fieldByName("VALIDA_CFOP").asInteger());
    Q_NotaSaidaDocumentos->close();
    Q_NotaSaidaDocumentos->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
    Q_NotaSaidaDocumentos->open();
    // 16.
    const QDate inicio = dataConfiguracao("INICIO_REFORMA_TRIBUTARIA"), vigor = dataConfiguracao("INICIO_VIGOR_REF_TRIBUTARIA");
    const QDate hoje = db::serverNow().date();
    pnlIBSCBS->setVisible(inicio.isValid() && vigor.isValid() && hoje >= inicio && hoje >= vigor);
}

void TF_NotasFiscaisDetalhe::validaCategoria() {
    db::Query& n = nota();
    const db::ResultSet rs = conexao().select(
        "SELECT NOTA_COMPLEMENTO, INFORMAR_REF_NFE, NOTA_TRANSFERENCIA_ICMS, CUPOM_FISCAL_REFERENCIADO, /*PRG# 4488*/\n"
        "       NVL(GERA_ESTORNO_DEB_IND_DEVOLUCAO, 0), CASE WHEN NVL(OPERACAO, 'V') = 'D' THEN 1 ELSE 0 END\n"
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    const QVector<QVariant> c = rs.rows.isEmpty() ? QVector<QVariant>(6) : rs.rows[0];
    TabDocumentos->setTabVisible(false);
    NFE_transferencia_icms = c.value(2).toDouble();
    v_devolucao = c.value(5).toInt();
    auto limpaCupom = [&] {
        bool mudou = false;
        for (const char* f : {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            if (!n.fieldByName(f).isNull()) mudou = true;
        if (!mudou) return;
        if (n.state() == db::DataSetState::Browse) n.edit();
        for (const char* f : {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
            n.fieldByName(f).clear();
    };
    if (c.value(0).toInt() == 1) {
        resize(width(), 701);
        pnlNotaReferencia->setVisible(true);
        pnlCupomFiscal->setVisible(false);
        limpaCupom();
    } else if (c.value(3).toInt() == 1) {
        resize(width(), 741);
        pnlNotaReferencia->setVisible(false);
        pnlCupomFiscal->setVisible(true);
    } else {
        resize(width(), 701);
        pnlNotaReferencia->setVisible(false);
        pnlCupomFiscal->setVisible(false);
        limpaCupom();
        TabDocumentos->setTabVisible(c.value(1).toInt() == 1);
    }
    if (n.fieldByName("GERA_ESTORNO_DEB_IND_DEVOLUCAO").value() != c.value(4)) {
        if (n.state() == db::DataSetState::Browse) n.edit();
        n.fieldByName("GERA_ESTORNO_DEB_IND_DEVOLUCAO").setValue(c.value(4));
    }
}

bool TF_NotasFiscaisDetalhe::Usuario_Autorizado_Alterar_Notas() const {
    return conexao()
               .scalar("SELECT ALTERAR_VALOR_NOTA FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :U",
                       {{"U", UsuarioBanco().trimmed()}})
               .toInt() == 1;
}

void TF_NotasFiscaisDetalhe::B_GravaClick() {
    if (nota().state() == db::DataSetState::Browse) nota().edit();
    TF_DetailGrid5::B_GravaClick();
}

void TF_NotasFiscaisDetalhe::Grava() {
    // The totals' edits are locked for users without the right, but the rule holds whatever changed them:
    // only the sum of the items' IBS/CBS may move the note total for such a user.
    db::Query& n = nota();
    if ((n.state() == db::DataSetState::Edit) && !Usuario_Autorizado_Alterar_Notas()) {
        auto mudou = [&](const char* c) {
            const db::Field& f = n.fieldByName(c);
            return qRound64(f.oldValue().toDouble() * 100) != qRound64(f.asFloat() * 100);
        };
        const bool total = mudou("VALOR_TOTAL") &&
                           !(totalCalculado_ >= 0 && qRound64(totalCalculado_ * 100) == qRound64(n.fieldByName("VALOR_TOTAL").asFloat() * 100));
        if (mudou("TOTAL_PRODUTOS") || total)
            throw std::runtime_error(
                QString::fromUtf8("Usuário sem permissão para alterar os valores da nota (ALTERAR_VALOR_NOTA)!").toStdString());
    }
    TF_DetailGrid5::Grava();
}

void TF_NotasFiscaisDetalhe::salvaNotaEmEdicao() {
    if (nota().state() != db::DataSetState::Edit && nota().state() != db::DataSetState::Insert) return;
    TF_DetailGrid5::Grava();
    nota().edit();
}

void TF_NotasFiscaisDetalhe::FormClose() {
    if (Q_Desconto_Nota->active() &&
        (Q_Desconto_Nota->state() == db::DataSetState::Edit || Q_Desconto_Nota->state() == db::DataSetState::Insert)) {
        Q_Desconto_Nota->post();
        if (nota().state() == db::DataSetState::Browse) nota().edit();
        TF_DetailGrid5::Grava();
    }
    if (alterou_tributacao)
        conexao().execute("BEGIN KORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;",
                          {{"SEQUENCIAL_NOTA", nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
}

// --- Routines for the item editors ----------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::CalculoIcms(bool atualizaBase, bool atualizaValor, double& valorIcms, double& despesasItem,
                                         double& valorDesconto, double& baseIcms, double& reducaoIcms,
                                         double& aliquotaIcms, double tipoTributacao, double valorIpi, double valorFrete,
                                         double despesasNota, double totalProdutos, double valorMercadoria,
                                         double descontos) {
    db::StoredProc sp;
    sp.setStoredProcName("KORVA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS");
    sp.prepare();
    sp.paramByName("P_DESCONTOS").setAsFloat(descontos);
    sp.paramByName("P_VALOR_MERCADORIA").setAsFloat(valorMercadoria);
    sp.paramByName("P_TOTAL_PRODUTOS").setAsFloat(totalProdutos);
    sp.paramByName("P_DESPESAS_ACESSORIAS_NOTA").setAsFloat(despesasNota);
    sp.paramByName("P_VALOR_FRETE").setAsFloat(valorFrete);
    sp.paramByName("P_VALOR_IPI").setAsFloat(valorIpi);
    sp.paramByName("P_TIPO_TRIBUTACAO_ICMS").setAsFloat(tipoTributacao);
    sp.paramByName("P_ATUALIZA_BASE").setAsInteger(atualizaBase ? 1 : 0);
    sp.paramByName("P_ATUALIZA_VALOR_IMPOSTO").setAsInteger(atualizaValor ? 1 : 0);
    sp.paramByName("P_TRANSFERENCIA_ICMS").setAsFloat(NFE_transferencia_icms);
    sp.paramByName("P_ALIQUOTA_ICMS").setAsFloat(aliquotaIcms);
    sp.paramByName("P_REDUCAO_ICMS").setAsFloat(reducaoIcms);
    sp.paramByName("P_BASE_CALCULO_ICMS").setAsFloat(baseIcms);
    sp.paramByName("P_VALOR_DESCONTO").setAsFloat(valorDesconto);
    sp.paramByName("P_DESPESAS_ACESSORIAS_ITEM").setAsFloat(despesasItem);
    sp.paramByName("P_VALOR_ICMS_NFE").setAsFloat(valorIcms);
    sp.execProc();
    aliquotaIcms = sp.paramByName("P_ALIQUOTA_ICMS").asFloat();
    reducaoIcms = sp.paramByName("P_REDUCAO_ICMS").asFloat();
    baseIcms = sp.paramByName("P_BASE_CALCULO_ICMS").asFloat();
    valorDesconto = sp.paramByName("P_VALOR_DESCONTO").asFloat();
    despesasItem = sp.paramByName("P_DESPESAS_ACESSORIAS_ITEM").asFloat();
    valorIcms = sp.paramByName("P_VALOR_ICMS_NFE").asFloat();
}

double TF_NotasFiscaisDetalhe::ArredondaValores(int casas, double valor) {
    // On the decimal value (15 significant digits), so that 0.125 is a tie and goes to 0.12.
    const double escala = std::pow(10.0, casas);
    const double decimal = QString::number(valor * escala, 'g', 15).toDouble();
    return std::nearbyint(decimal) / escala;
}

QString TF_NotasFiscaisDetalhe::obrigaNaturezaReceitaNTributada(const QString& situacao) const {
    if (situacao.trimmed().isEmpty()) return "N";
    const db::ResultSet rs = conexao().select(
        "SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
        " WHERE CODIGO_SITUACAO = :S AND OPERACAO = 'S'",
        {{"S", situacao}});
    if (rs.rows.isEmpty()) return "N";
    const int tipo = rs.rows[0].value(0).toInt(), zero = rs.rows[0].value(1).toInt();
    if (tipo == 1 && zero == 1) return "O";
    return tipo == 2 ? "O" : "N";
}

void TF_NotasFiscaisDetalhe::validaNCM(const QString& ncm) {
    const int n = conexao()
                      .scalar("SELECT COUNT(*) FROM KORVA_FIS.CLASSIFICACAO_FISCAL\n"
                              " WHERE KORVA.SO_NUMERO(CODIGO_NCM) = KORVA.SO_NUMERO(:NCM)",
                              {{"NCM", ncm}})
                      .toInt();
    if (n == 0) {
        ui::showMessage(QString::fromUtf8("NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!"),
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
}

void TF_NotasFiscaisDetalhe::GerarTributacao(double notaSaida) {
    // The lines are read again also when the generation failed; its failure is the one reported (a second
    // failure while it is on its way must not end the program).
    try {
        conexao().execute("BEGIN korva_fis.pkg_tributacao_saida.gera_tributacao_resumida(:P_SEQUENCIAL_NOTA_SAIDA); END;",
                          {{"P_SEQUENCIAL_NOTA_SAIDA", notaSaida}});
    } catch (...) {
        try {
            abreTributacao();
        } catch (...) {
        }
        throw;
    }
    abreTributacao();
}

// --- Header exits -----------------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::CategoriaExit() {
    db::Query& n = nota();
    const QVariant d = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", QString(),
                                  n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    if (n.fieldByName("DESCRICAO_CATEGORIA").value() != d) {
        if (n.state() == db::DataSetState::Browse) n.edit();
        n.fieldByName("DESCRICAO_CATEGORIA").setValue(d);
    }
    validaCategoria();
}

void TF_NotasFiscaisDetalhe::TransportadoraExit() {
    db::Query& n = nota();
    const QVariant d = BuscaValor("KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", QString(),
                                  n.fieldByName("SEQUENCIAL_TRANSPORTADORA").value());
    if (n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").value() == d) return;
    if (n.state() == db::DataSetState::Browse) n.edit();
    n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(d);
}

void TF_NotasFiscaisDetalhe::MoedaExit() {
    db::Query& n = nota();
    const QVariant d =
        BuscaValor("KORVA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", QString(), n.fieldByName("CODIGO_INDICE").value());
    if (n.fieldByName("DESCRICAO_INDICE").value() == d) return;
    if (n.state() == db::DataSetState::Browse) n.edit();
    n.fieldByName("DESCRICAO_INDICE").setValue(d);
}

void TF_NotasFiscaisDetalhe::ECFExit() {
    db::Query& n = nota();
    auto define = [&](const QVariant& seq, const QVariant& nome) {
        if (n.fieldByName("SEQUENCIAL_PDV").value() == seq && n.fieldByName("NOME_PDV").value() == nome) return;
        if (n.state() == db::DataSetState::Browse) n.edit();
        n.fieldByName("SEQUENCIAL_PDV").setValue(seq);
        n.fieldByName("NOME_PDV").setValue(nome);
    };
    if (DBEditECF->text().trimmed().isEmpty() && n.fieldByName("CODIGO_PDV").isNull()) {
        define({}, {});
        return;
    }
    const QVariant codigo = DBEditECF->text().trimmed().isEmpty() ? n.fieldByName("CODIGO_PDV").value()
                                                                  : QVariant(DBEditECF->text().trimmed());
    const db::ResultSet rs = conexao().select(
        "SELECT SEQUENCIAL_PDV, NOME_PDV FROM KORVA_FIN.PDV WHERE CODIGO_PDV = :C AND CODIGO_EMPRESA = :E",
        {{"C", codigo}, {"E", n.fieldByName("CODIGO_EMPRESA").value()}});
    if (rs.rows.isEmpty()) {
        define({}, {});
        ui::showMessage(QString::fromUtf8("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"), ui::MessageKind::Warning);
        if (podeFocar(DBEditECF)) DBEditECF->setFocus();
        ui::silentAbort();
    }
    define(rs.rows[0].value(0), rs.rows[0].value(1));
}

void TF_NotasFiscaisDetalhe::preencheReferenciada(const QVariantList& linha) {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) n.edit();
    n.fieldByName("ESPECIE_REFERENCIADA").setValue(linha.value(0));
    n.fieldByName("SERIE_REFERENCIADA").setValue(linha.value(1));
    n.fieldByName("NUMERO_NOTA_REFERENCIADA").setValue(linha.value(2));
    n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").setValue(linha.value(3));
    n.fieldByName("DATA_EMISSAO_REFERENCIADA").setValue(linha.value(4));
}

void TF_NotasFiscaisDetalhe::NumeroReferenciadaExit() {
    db::Query& n = nota();
    if (DBEditNumeroReferenciada->text().trimmed().isEmpty()) {
        if (n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").isNull() && n.fieldByName("DATA_EMISSAO_REFERENCIADA").isNull()) return;
        if (n.state() == db::DataSetState::Browse) n.edit();
        n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").clear();
        n.fieldByName("DATA_EMISSAO_REFERENCIADA").clear();
        return;
    }
    if (DBEditEspecieReferenciada->text().trimmed().isEmpty() || DBEditSerieReferenciada->text().trimmed().isEmpty()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA\n"
        " WHERE NOTA_SAIDA = :N AND ESPECIE = :E AND SERIE = :S AND CODIGO_EMPRESA = :EMP",
        {{"N", DBEditNumeroReferenciada->text().trimmed()},
         {"E", DBEditEspecieReferenciada->text().trimmed()},
         {"S", DBEditSerieReferenciada->text().trimmed()},
         {"EMP", n.fieldByName("CODIGO_EMPRESA").value()}});
    if (rs.rows.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Nota de Referência não encontrada!"), ui::MessageKind::Information);
        if (podeFocar(DBEditNumeroReferenciada)) DBEditNumeroReferenciada->setFocus();
        return;
    }
    QVariantList l;
    for (const QVariant& v : rs.rows[0]) l << v;
    l[4] = db::fromJulian(l[4].toDouble());
    preencheReferenciada(l);
}

void TF_NotasFiscaisDetalhe::B_Nota_ReferenciaClick() {
    TF_PesquisaGlobal5& dialogo = pesquisa();
    const QSize tamanho = dialogo.size();
    struct Volta {
        TF_PesquisaGlobal5& d;
        QSize t;
        ~Volta() { d.resize(t); }
    } volta{dialogo, tamanho};
    dialogo.resize(693, 513);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        dialogo.move(tela->availableGeometry().center() - dialogo.rect().center());
    LimpaClausulaIn(0);
    InsereClausulaIn(0, BuscaValor("KORVA_FIN.CLIENTE", "CGC", "CODIGO_CLIENTE", QString(),
                                   nota().fieldByName("CODIGO_CLIENTE").value())
                            .toString());
    const QVariant id = pesquisa().Open(
        QString::fromUtf8(
            "SELECT N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NOTA_SAIDA \"Nota Saída\", N.DATA_SAIDA \"Data Saída\",\n"
            "       N.DATA_EMISSAO \"Data Emissão\", N.VALOR_TOTAL \"Valor Total\", N.CODIGO_EMPRESA \"Codigo Empresa\",\n"
            "       N.ID_NOTA_FISCAL \"Id Nota\" /*PRG#4331*/\n"
            "  FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
            " WHERE N.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
            "   AND N.ID_NOTA_FISCAL IS NOT NULL\n"
            "   AND (C.CGC IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            "        OR C.CGC_MATRIZ IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0))"),
        8, 3, 2, pgWordSearch);
    if (id.isNull()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :ID",
        {{"ID", id}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Erro ao buscar dados da nota", ui::MessageKind::Error);
        if (podeFocar(DBEditNumeroReferenciada)) DBEditNumeroReferenciada->setFocus();
        return;
    }
    QVariantList l;
    for (const QVariant& v : rs.rows[0]) l << v;
    l[4] = db::fromJulian(l[4].toDouble());
    preencheReferenciada(l);
}
