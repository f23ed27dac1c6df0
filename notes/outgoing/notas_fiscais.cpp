#include "notes/outgoing/notas_fiscais.h"

#include <minizip/zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/control/carta_correcao_eletronica_componente.h"
#include "edoc/control/componente_fiscal.h"
#include "edoc/control/consultar_eventos_nfe.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva.h"
#include "notes/outgoing/historico_alteracao_nf_saida.h"
#include "notes/outgoing/notas_fiscais_detalhe.h"
#include "notes/outgoing/notas_fiscais_sql.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/stored_proc.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/room.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_NotasFiscais* F_NotasFiscais = nullptr;

std::function<void(IImplementsEdoc*&, double)> TF_NotasFiscais::CriaConsoleEdoc = [](IImplementsEdoc*& c, double e) {
    criarTelaEdoc(0, c, e);
};

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The colours the situation routine may name; a number is a colour value; anything else keeps the text colour.
QColor corPorNome(const QString& nome) {
    static const QStringList nomes = {"clWindowText", "clBlack", "clRed",    "clBlue",    "clGreen", "clNavy", "clMaroon",
                                      "clPurple",     "clTeal",  "clGray",   "clOlive",   "clFuchsia", "clLime", "clAqua",
                                      "clWhite",      "clSilver", "clYellow"};
    const QString n = nome.trimmed();
    for (const QString& c : nomes)
        if (c.compare(n, Qt::CaseInsensitive) == 0) return ui::stringToColor(c);
    bool ok = false;
    const int valor = n.toInt(&ok);
    if (ok && valor >= 0 && valor <= 0xFFFFFF) return ui::intToColor(valor);
    return ui::stringToColor("clWindowText");
}

// A zip archive written entry by entry (names without folders, deflated). An archive not finished is removed.
class Zip {
public:
    explicit Zip(const QString& caminho) : caminho_(caminho) {
        QFile::remove(caminho);
        zip_ = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
        if (!zip_) throw std::runtime_error(QString("Não foi possível criar o arquivo %1").arg(caminho).toStdString());
    }
    ~Zip() {
        if (!zip_) return;
        zipClose(zip_, nullptr);
        if (!pronto_) QFile::remove(caminho_);
    }
    void adiciona(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QString("Não foi possível ler o arquivo %1").arg(arquivo).toStdString());
        const QByteArray dados = f.readAll();
        const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip_, nome.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip_, dados.constData(), unsigned(dados.size())) != ZIP_OK ||
            zipCloseFileInZip(zip_) != ZIP_OK)
            throw std::runtime_error(QString("Não foi possível compactar o arquivo %1").arg(arquivo).toStdString());
    }
    // Closes the archive for good; a close that fails leaves no archive behind.
    void conclui() {
        const int r = zipClose(zip_, nullptr);
        zip_ = nullptr;
        if (r != ZIP_OK) {
            QFile::remove(caminho_);
            throw std::runtime_error(QString("Não foi possível gravar o arquivo %1").arg(caminho_).toStdString());
        }
        pronto_ = true;
    }

private:
    QString caminho_;
    zipFile zip_ = nullptr;
    bool pronto_ = false;
};

// The XML as lines ending in CR LF (the last one too), UTF-8 with a byte-order mark.
void gravaXml(const QString& arquivo, const QString& xml) {
    QString texto = xml;
    texto.replace("\r\n", "\n").replace('\r', '\n');
    QStringList linhas = texto.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    QByteArray dados("\xEF\xBB\xBF");
    for (const QString& l : linhas) dados += l.toUtf8() + "\r\n";
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush())
        throw std::runtime_error(QString("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}

// A configured CT-e component of the company for the carrier (0: the company itself).
std::unique_ptr<ComponenteFiscal> criarComponenteCTe(int empresa, int transportadora) {
    auto c = std::make_unique<ComponenteFiscal>(TipoComponente::CTe);
    carregarParametrosEdoc(empresa);
    configurarComponenteCTe(*c, transportadora);
    return c;
}

}  // namespace

TF_NotasFiscais::TF_NotasFiscais(QWidget* owner) : TF_EntryGrid5(owner, "F_NotasFiscais") {
    setCaption("Notas Fiscais");
    resize(1100, 640);

    MainTable->setSql(SqlNotasSaida());
    MainTable->keyFields = "SEQUENCIAL_NOTA_SAIDA";
    UPD_MainTable->modifySQL.setText(SqlAlteracaoNotaSaida());
    MainTable->beforeOpen = [this](db::Query&) { MainTableBeforeOpen(); };

    Q_Observacoes = new db::Query(db::defaultDatabase());
    Q_Observacoes->objectName = "Q_Observacoes";
    Q_Observacoes->setSql("SELECT SEQUENCIAL_NOTA_SAIDA, OBSERVACOES, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS\n"
                          "  FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
    Q_Observacoes->cachedUpdates = true;
    // Written with the note, in its save's transaction (the editor saves this query with its row).
    Upd_Observacoes = new db::UpdateSql(db::defaultDatabase());
    Upd_Observacoes->modifySQL.setText(
        "UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES = :OBSERVACOES, OBSERVACOES_CORPO = :OBSERVACOES_CORPO,\n"
        "       OBSERVACOES_ADICIONAIS = :OBSERVACOES_ADICIONAIS\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    Q_Observacoes->updateObject = Upd_Observacoes;
    DS_Observacoes = new db::DataSource(Q_Observacoes);
    Q_Observacoes->beforePost = [](db::Query& q) {
        // A text longer than its column would be cut where the user cannot see it: it is refused instead.
        const struct {
            const char* campo;
            int tamanho;
        } limites[] = {{"OBSERVACOES", kObservacoes},
                       {"OBSERVACOES_CORPO", kObservacoesCorpo},
                       {"OBSERVACOES_ADICIONAIS", kObservacoesAdicionais}};
        for (const auto& l : limites)
            if (q.fieldByName(l.campo).asString().size() > l.tamanho)
                throw std::runtime_error(
                    QString::fromUtf8("O campo %1 aceita no máximo %2 caracteres.").arg(l.campo).arg(l.tamanho).toStdString());
    };
    registerDataSet(Q_Observacoes);

    Q_Empresa = new db::Query(db::defaultDatabase());
    Q_Empresa->setSql("SELECT CODIGO_EMPRESA, '( ' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL AS NOME\n"
                      "  FROM KORVA_FIS.EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    registerDataSet(Q_Empresa);
    Q_ParametrosNFe = new db::Query(db::defaultDatabase());
    Q_ParametrosNFe->setSql("SELECT * FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    registerDataSet(Q_ParametrosNFe);

    // This list never creates, deletes or prints notes.
    for (QWidget* b : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Exclui), static_cast<QWidget*>(B_Print)})
        b->setVisible(false);
    for (ui::MenuItem* m : {Novo1, Exclui1, Imprime1}) m->setVisible(false);
    auto* barra = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    auto botao = [&](const char* nome, const QString& texto, const QString& dica, std::function<void()> acao) {
        ui::SpeedButton* b = CriaBotaoBarra(ToolBar1, barra, nome, texto, dica);
        barra->removeWidget(b);
        barra->insertWidget(barra->count() - 2, b);
        b->onClick = [acao](QObject*) { acao(); };
        // A caption longer than the bar's usual button ("Carta Correção") widens its button, never cut.
        QFont negrito = b->font();
        negrito.setBold(true);
        const int largura = QFontMetrics(negrito).horizontalAdvance(QString(texto).remove('&')) + 14;
        if (largura > b->width()) b->setFixedWidth(largura);
        return b;
    };
    Btn_Edoc = botao("Btn_Edoc", "e&Doc", "Abrir gerenciador eDoc", [this] { Btn_EdocClick(); });
    btnCartaCorrecao = botao("btnCartaCorrecao", QString::fromUtf8("&Carta Correção"), QString::fromUtf8("Carta Correção"),
                             [this] { btnCartaCorrecaoClick(); });
    btnHistorico = botao("btnHistorico", QString::fromUtf8("&Histórico"), QString::fromUtf8("Histórico"),
                         [this] { btnHistoricoClick(); });
    btnEventos = botao("btnEventos", "E&ventos", "Eventos", [this] { btnEventosClick(); });
    btnXML = botao("btnXML", "XML", "XML", [this] { btnXMLClick(); });
    btnDanfe = botao("btnDanfe", "Danfe", "Danfe", [this] { btnDanfeClick(); });

    auto* filtro = ui::addRow(Corpo);
    Combo_Empresa = ui::labelled(filtro, "Empresa", new ui::DBLookupComboBox(this, "Combo_Empresa"), 2);
    Combo_Empresa->setListSource(DS_Empresa, "CODIGO_EMPRESA", "NOME");
    DataInicial = ui::labelled(filtro, QString::fromUtf8("Período"), new ui::DateEdit(this, "DataInicial"));
    DataFinal = ui::labelled(filtro, "a", new ui::DateEdit(this, "DataFinal"));
    for (ui::DateEdit* d : {DataInicial, DataFinal}) ui::widthOfADate(d);
    CkbEmEmissao = new ui::CheckBox(this, "CkbEmEmissao", QString::fromUtf8("* Em Emissão"));
    CkbEmitidas = new ui::CheckBox(this, "CkbEmitidas", "* Emitida");
    CkbCanceladas = new ui::CheckBox(this, "CkbCanceladas", "* Cancelada");
    CkbDenegadas = new ui::CheckBox(this, "CkbDenegadas", "* Denegada");
    for (ui::CheckBox* c : {CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas}) filtro->addWidget(c);
    filtro->addStretch();

    cxGridNotas = new ui::GridView(this, "cxGridNotas");
    Corpo->addWidget(cxGridNotas, 1);
    cxGridNotas->setDataSource(DS_MainTable);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"SELECAO_EDOC", "", 24},
                   {"DESC_ORIGEM", "Origem Doc.", 80},
                   {"SEQUENCIAL_ROMANEIO", "Romaneio", 64},
                   {"MODELO_DOCUMENTO", "Modelo", 48},
                   {"ESPECIE", "Espécie", 64},
                   {"SERIE", "Série", 40},
                   {"NOTA_SAIDA", "Documento", 90},
                   {"DESC_SITUACAO", "Situação", 90},
                   {"DESC_FORMA_EMISSAO", "Modo", 64},
                   {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 64},
                   {"CODIGO_CLIENTE_FORNECEDOR", "Destinatário", 84},
                   {"NOME_CLIENTE_FORNECEDOR", "Razão Social", 200},
                   {"DATA_EMISSAO", "Emissão", 76},
                   {"DATA_SAIDA", "Saída", 76},
                   {"VALOR_TOTAL", "Valor Total", 90},
                   {"CCE", "CCE", 36},
                   {"CRIACAO", "Criação", 180},
                   {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", 0},
                   {"ID_NOTA_FISCAL", "ID_NOTA_FISCAL", 0}};
    for (const auto& c : colunas) {
        const int i = cxGridNotas->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
        cxGridNotas->column(i).blankCaption = i == 0;
        cxGridNotas->setColumnEditable(i, i == 0);
    }
    cxGridNotas->setCheckColumn(0, "1", "0");
    cxGridNotas->setColumnVisible(cxGridNotas->columnOfField("SEQUENCIAL_NOTA_SAIDA"), false);
    cxGridNotas->setColumnVisible(cxGridNotas->columnOfField("ID_NOTA_FISCAL"), false);
    cxGridNotas->setEditing(true);
    cxGridNotas->addFooterSummary(cxGridNotas->columnOfField("VALOR_TOTAL"), ui::SummaryKind::Sum, ",0.00");
    cxGridNotas->onDblClick = [this](QObject*) { B_AlteraClick(); };

    auto* rodape = ui::addRow(Corpo);
    btnSelecionarTodos = new ui::Button(this, "btnSelecionarTodos", "Todos");
    btnDesmarcarTodos = new ui::Button(this, "btnDesmarcarTodos", "Nenhum");
    btnInverterSelecao = new ui::Button(this, "btnInverterSelecao", "Inverter");
    btnSelecionarTodos->setToolTip("Selecionar Todos");
    btnDesmarcarTodos->setToolTip("Desmarcar Todos");
    btnInverterSelecao->setToolTip(QString::fromUtf8("Inverter Seleção"));
    for (ui::Button* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) rodape->addWidget(b);
    rodape->addStretch();
    btnSelecionarTodos->onClick = [this](QObject*) { MarcarNotas(1); };
    btnDesmarcarTodos->onClick = [this](QObject*) { MarcarNotas(0); };
    btnInverterSelecao->onClick = [this](QObject*) { MarcarNotas(2); };

    AtivarFiltrosDinamicos1 = PopupMenu1->addItem("AtivarFiltrosDinamicos1", QString::fromUtf8("A&tivar Filtros Dinâmicos"));
    DesativarFiltrosDinamicos1 =
        PopupMenu1->addItem("DesativarFiltrosDinamicos1", QString::fromUtf8("D&esativar Filtros Dinâmicos"));
    auto filtros = [this](bool ativa) {
        if (MainTable->active()) {
            MainTable->first();
            MainTable->last();
        }
        ConfiguraFiltrosDinamicos(ativa);
    };
    AtivarFiltrosDinamicos1->onClick = [filtros](QObject*) { filtros(true); };
    DesativarFiltrosDinamicos1->onClick = [filtros](QObject*) { filtros(false); };
    finishCreate();
}

TF_NotasFiscais::~TF_NotasFiscais() {
    runDestroy();
    if (F_NotasFiscais == this) F_NotasFiscais = nullptr;
    delete detalhe_;
    detalhe_ = nullptr;
    delete cxGridNotas;
    cxGridNotas = nullptr;
    delete Combo_Empresa;
    Combo_Empresa = nullptr;
    for (db::Query* q : {Q_Observacoes, Q_Empresa, Q_ParametrosNFe}) q->close();
    delete DS_Observacoes;
    delete DS_Empresa;
    delete Q_Observacoes;
    delete Upd_Observacoes;
    delete Q_Empresa;
    delete Q_ParametrosNFe;
}

void TF_NotasFiscais::FormCreate() {
    TF_EntryGrid5::FormCreate();
    cxGridTV = cxGridNotas;
}

void TF_NotasFiscais::FormShow() {
    ConfiguraFiltrosDinamicos(false);
    const struct {
        const char* letra;
        ui::CheckBox* caixa;
    } caixas[] = {{"E", CkbEmEmissao}, {"A", CkbEmitidas}, {"C", CkbCanceladas}, {"R", CkbDenegadas}};
    for (const auto& c : caixas) {
        db::StoredProc sp;
        sp.setStoredProcName("KORVA_NFE.DESCRICAO_SITUACAO_TELAS");
        sp.prepare();
        sp.paramByName("SITUACAO").setAsString(c.letra);
        sp.execProc();
        c.caixa->setText(sp.paramByName("SITUACAO").asString());
        ui::setFontColor(c.caixa, corPorNome(sp.paramByName("COR_LABEL").asString()));
    }
    Q_Empresa->close();
    Q_Empresa->open();
    Combo_Empresa->setKeyValue(EmpresaAtual().toInt());
    DataInicial->setDate(db::serverToday());
    DataFinal->setDate(db::serverToday());
    for (ui::CheckBox* c : {CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas}) c->setChecked(false);
    TF_EntryGrid5::FormShow();
}

TF_NotasFiscaisDetalhe* TF_NotasFiscais::detalhe() {
    if (!detalhe_) detalhe_ = new TF_NotasFiscaisDetalhe(*this);
    return detalhe_;
}

void TF_NotasFiscais::FormDestroy() { TF_EntryGrid5::FormDestroy(); }

int TF_NotasFiscais::empresaSelecionada() const {
    const QVariant v = Combo_Empresa->keyValue();
    return v.isNull() ? 0 : v.toInt();
}

void TF_NotasFiscais::MainTableBeforeOpen() {
    MainTable->paramByName("EMPRESA").setAsInteger(empresaSelecionada());
    MainTable->paramByName("DATA_INICIAL").setAsDate(DataInicial->date());
    MainTable->paramByName("DATA_FINAL").setAsDate(DataFinal->date());
    LimpaClausulaIn(0);
    const struct {
        const char* letra;
        ui::CheckBox* caixa;
    } caixas[] = {{"G", CkbEmEmissao}, {"I", CkbEmitidas}, {"C", CkbCanceladas}, {"R", CkbDenegadas}};
    for (const auto& c : caixas)
        if (c.caixa->isChecked()) InsereClausulaIn(0, QString(c.letra));
}

void TF_NotasFiscais::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE", "VALOR_ICMS_FRETE",
                          "DESPESAS_ACESSORIAS", "VALOR_TOTAL_IBS", "VALOR_TOTAL_CBS"})
        if (db::Field* f = MainTable->findField(c)) f->setDisplayFormat("##,###,##0.00");
    for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
        if (db::Field* f = MainTable->findField(c)) f->setDisplayFormat("##,###,##0.000");
    if (db::Field* f = MainTable->findField("CHAVE_ACESSO_NFE"))
        f->setEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
    btnCartaCorrecao->setEnabled(!MainTable->isEmpty());
    if (cxGridNotas) cxGridNotas->refreshView();
}

void TF_NotasFiscais::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    MainTable->open();
}

void TF_NotasFiscais::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    if (!MainTable->active() || MainTable->isEmpty()) ui::silentAbort();
    Q_Observacoes->close();
    Q_Observacoes->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    Q_Observacoes->open();
    detalhe()->AlteraRegistro(*MainTable);
}

void TF_NotasFiscais::defineColunaDeTela(const QString& campo, const QVariant& valor) {
    MainTable->edit();
    MainTable->fieldByName(campo).setValue(valor);
    MainTable->post();
}

void TF_NotasFiscais::MainTableAfterPost() {
    // The mark and the correction-letter count belong to the list: taken as read, so that a row whose only
    // change is one of them is not written back when the detail applies the list's changes.
    if (db::Record* r = MainTable->currentRecordMutable(); r && r->status == db::Record::Status::Modified) {
        bool outra = false;
        for (int i = 0; i < MainTable->fieldCount(); ++i) {
            const QString nome = MainTable->field(i).fieldName().toUpper();
            if (nome == "SELECAO_EDOC" || nome == "CCE") {
                if (i < r->original.size()) r->original[i] = r->values.value(i);
            } else if (r->original.value(i) != r->values.value(i)) {
                outra = true;
            }
        }
        if (!outra) r->status = db::Record::Status::Unmodified;
    }
    TF_EntryGrid5::MainTableAfterPost();
}

QString TF_NotasFiscais::marcaMostrada(int linha) const {
    return cxGridNotas->displayedText(linha, cxGridNotas->columnOfField("SELECAO_EDOC")).trimmed() == "1" ||
                   cxGridNotas->displayedValue(linha, cxGridNotas->columnOfField("SELECAO_EDOC")).toString() == "1"
               ? "1"
               : "0";
}

void TF_NotasFiscais::MarcarNotas(int modo) {
    if (!MainTable->active()) return;
    MainTable->first();
    const int colId = cxGridNotas->columnOfField("ID_NOTA_FISCAL");
    QVariantList ids;
    QStringList marcas;
    for (int i = 0; i < cxGridNotas->displayedRowCount(); ++i) {
        ids << cxGridNotas->displayedValue(i, colId);
        marcas << marcaMostrada(i);
    }
    for (int i = 0; i < ids.size(); ++i) {
        if (ids[i].isNull() || !MainTable->locate("ID_NOTA_FISCAL", ids[i])) continue;
        defineColunaDeTela("SELECAO_EDOC", modo == 2 ? (marcas[i] == "1" ? 0 : 1) : modo);
    }
    cxGridNotas->refreshView();
}

int TF_NotasFiscais::QuantidadeSelecionada() const {
    int n = 0;
    for (int i = 0; i < cxGridNotas->displayedRowCount(); ++i)
        if (marcaMostrada(i) == "1") ++n;
    return n;
}

bool TF_NotasFiscais::PossuiHistorico(double sequencial) const {
    return conexao()
               .scalar("SELECT COUNT(*) FROM KORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                       {{"S", sequencial}})
               .toInt() != 0;
}

void TF_NotasFiscais::ConfiguraFiltrosDinamicos(bool ativa) {
    for (int i = 0; i < cxGridNotas->columnCount(); ++i) {
        cxGridNotas->column(i).sortable = ativa;
        cxGridNotas->column(i).filterable = ativa;
    }
    cxGridNotas->setFilterRowVisible(ativa);
    if (!ativa) cxGridNotas->sortBy(-1, Qt::AscendingOrder);
    cxGridNotas->refreshView();
}

void TF_NotasFiscais::btnHistoricoClick() {
    if (!MainTable->active() || MainTable->isEmpty()) ui::silentAbort();
    const double seq = MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    if (!PossuiHistorico(seq)) {
        ui::showMessage(QString::fromUtf8("Este documento não possui histórico de alteração para ser exibido."),
                        ui::MessageKind::Information);
        return;
    }
    TF_HistoricoAlteracaoNFSaida j(nullptr);
    j.setSequencialNota(seq);
    j.showModal();
}

void TF_NotasFiscais::Btn_EdocClick() {
    if (!MainTable->active() || MainTable->isEmpty() || MainTable->fieldByName("ID_NOTA_FISCAL").isNull()) {
        ui::showMessage(QString::fromUtf8("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
                        ui::MessageKind::Information);
        return;
    }
    // The console may change the note: the list is read again, on the same note.
    const db::ReopenAtRow volta(*MainTable, "SEQUENCIAL_NOTA_SAIDA");
    IImplementsEdoc* console = nullptr;
    CriaConsoleEdoc(console, empresaSelecionada());
    if (console) console->gerenciarNFe(int(MainTable->fieldByName("ID_NOTA_FISCAL").asInteger()));
}

void TF_NotasFiscais::btnCartaCorrecaoClick() {
    if (!MainTable->active() || MainTable->isEmpty()) ui::silentAbort();
    const int id = int(MainTable->fieldByName("ID_NOTA_FISCAL").asInteger());
    qint16 quantidade = 0;
    if (buscarMensageiro(empresaSelecionada()) != "M") {
        std::unique_ptr<TF_CartaCorrecaoEletronicaComponente> j(new TF_CartaCorrecaoEletronicaComponente(nullptr));
        j->gerenciarCCE(id, quantidade);
    } else {
        std::unique_ptr<TF_CartaCorrecaoEletronica> j(new TF_CartaCorrecaoEletronica(nullptr));
        j->gerenciarCCE(id, quantidade);
    }
    try {
        defineColunaDeTela("CCE", quantidade);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8("Problemas ao atualizar a quantidade de CCe´s!") + "\n" + ui::exceptionText(e),
                        ui::MessageKind::Warning, QString::fromUtf8("Atenção"));
    }
    cxGridNotas->refreshView();
}

void TF_NotasFiscais::btnEventosClick() {
    if (!MainTable->active() || MainTable->isEmpty()) ui::silentAbort();
    std::unique_ptr<TF_Consultar_Eventos_NFe> j(new TF_Consultar_Eventos_NFe(nullptr));
    j->ConsultaEventosNFe(MainTable->fieldByName("ID_NOTA_FISCAL").asFloat());
}

void TF_NotasFiscais::ExportaDocumentosSelecionados(int tipo) {
    const int n = QuantidadeSelecionada();
    if (n == 0) {
        ui::showMessage("Selecione ao menos uma nota para continuar.", ui::MessageKind::Warning);
        ui::silentAbort();
    }
    struct Limpa {
        ~Limpa() {
            try {
                LimpaClausulaIn(22);
            } catch (...) {
            }
        }
    } limpa;
    LimpaClausulaIn(22);
    const int colId = cxGridNotas->columnOfField("ID_NOTA_FISCAL");
    for (int i = 0; i < cxGridNotas->displayedRowCount(); ++i) {
        if (marcaMostrada(i) != "1") continue;
        const QVariant id = cxGridNotas->displayedValue(i, colId);
        bool ok = false;
        const qint64 valor = id.toString().toLongLong(&ok);
        if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(id.toString()).toStdString());
        InsereClausulaIn(22, double(valor));
    }
    const QString pasta = ui::selectFolder(QString::fromUtf8("Selecione a pasta"));
    if (pasta.isEmpty()) return;

    const int empresa = empresaSelecionada();
    auto nfe = criarComponenteNFe(empresa);
    auto nfce = criarComponenteNFCe(empresa);
    auto cte = criarComponenteCTe(empresa, 0);
    Q_ParametrosNFe->close();
    Q_ParametrosNFe->paramByName("CODIGO_EMPRESA").setAsInteger(empresa);
    Q_ParametrosNFe->open();
    const QString danfe = !Q_ParametrosNFe->isEmpty() && !Q_ParametrosNFe->fieldByName("ARQUIVO_RTM").isNull()
                              ? Q_ParametrosNFe->fieldByName("ARQUIVO_RTM").asString()
                              : nfe->DiretorioTemplates() + "Danfe/retrato.rtm";
    const int registro = MainTable->recNo();
    struct Volta {
        db::Query* q;
        int registro;
        ~Volta() {
            if (registro > 0 && q->active()) q->setRecNo(registro);
        }
    } volta{MainTable, registro};

    // Several files are gathered in a folder of this user's alone and zipped; it goes when the export ends.
    std::unique_ptr<QTemporaryDir> temporaria;
    std::unique_ptr<Zip> zip;
    if (n > 1) {
        temporaria = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/notas_fiscais_XXXXXX");
        if (!temporaria->isValid())
            throw std::runtime_error(QString::fromUtf8("Não foi possível criar a pasta temporária.").toStdString());
        QFile::setPermissions(temporaria->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        zip = std::make_unique<Zip>(QDir(pasta).filePath(QString("ArquivosCompactados - ") + (tipo == 0 ? "XML" : "Danfe") +
                                                         ".zip"));
    }
    db::Query q(db::defaultDatabase());
    q.setSql("SELECT NVL(CP.XML_SEFAZ, NVL(CT.ARQUIVO_CTE, NF.ARQUIVO_NFE)) AS XML, NF.CHAVE_ACESSO, NS.NOTA_SAIDA,\n"
             "       CASE WHEN MD.CODIGO = '65' THEN 1 WHEN CT.ID_CTE IS NOT NULL THEN 2 ELSE 0 END AS TIPO_COMPONENTE\n"
             "  FROM KORVA_NFE.NOTA_FISCAL NF\n"
             "  JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
             "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
             "  LEFT JOIN KORVA_PDV.CUPOM CP ON CP.ID_CUPOM = NS.ID_CUPOM\n"
             "  LEFT JOIN KORVA_FIS.CTE CT ON CT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
             " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 22)");
    q.open();
    static const QRegularExpression chaveValida("^\\d{44}$");
    for (; !q.eof(); q.next()) {
        const QString chave = q.fieldByName("CHAVE_ACESSO").asString().trimmed();
        const QString nota = q.fieldByName("NOTA_SAIDA").asString();
        // The access key names the file: anything but its 44 digits could point the file elsewhere.
        if (!chaveValida.match(chave).hasMatch())
            throw std::runtime_error(QString::fromUtf8("A nota %1 não possui chave de acesso válida; nada foi exportado dela.")
                                         .arg(nota)
                                         .toStdString());
        const QString destino = n > 1 ? temporaria->path() : pasta;
        const QString arquivo = QDir(destino).filePath(chave + (tipo == 0 ? ".xml" : ".pdf"));
        const QString xml = q.fieldByName("XML").asString();
        if (tipo == 0) {
            try {
                gravaXml(arquivo, xml);
            } catch (const std::exception& e) {
                throw std::runtime_error(QString::fromUtf8("Nota %1: %2").arg(nota, ui::exceptionText(e)).toStdString());
            }
        } else {
            try {
                switch (q.fieldByName("TIPO_COMPONENTE").asInteger()) {
                case 1:
                    nfce->ExportarDanfe("1", xml, arquivo, nfce->DiretorioTemplates() + "Danfce/retrato.rtm");
                    break;
                case 2:
                    cte->ExportarDanfe("1", xml, arquivo, QString());
                    break;
                default:
                    nfe->ExportarDanfe("1", xml, arquivo, danfe);
                }
                if (!QFileInfo::exists(arquivo)) throw std::runtime_error(QString::fromUtf8("Arquivo não gerado.").toStdString());
            } catch (const std::exception& e) {
                throw std::runtime_error((QString::fromUtf8(" Falha ao obter a DANFE da NFe!") + "\r" +
                                          QString::fromUtf8("Nota %1: ").arg(nota) + ui::exceptionText(e))
                                             .toStdString());
            }
        }
        if (zip) zip->adiciona(arquivo);
    }
    if (zip) zip->conclui();
    ui::showMessage(tipo == 0 ? "XML(s) exportado(s) com sucesso!" : "Danfe(s) exportado(s) com sucesso!",
                    ui::MessageKind::Information);
}
