#include "edoc/control/inutilizacao_edoc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <stdexcept>

#include "edoc/manager/cliente_manager.h"
#include "edoc/control/controle_tipo_documento.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {
double g_notaServico = 0;
QString g_protocolo, g_retorno;

[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Error) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}
}  // namespace

void validaFaixaInutilizacao(db::Query& e) {
    e.checkBrowseMode();
    if (e.fieldByName("NUMERO_INICIAL").isNull()) recusa("O Campo faixa inicial deve ser preenchido!");
    if (e.fieldByName("NUMERO_FINAL").isNull()) recusa("O Campo faixa final deve ser preenchido!");
    if (e.fieldByName("SERIE").isNull()) recusa("O Campo Série deve ser preenchido!");
    if (e.fieldByName("NUMERO_FINAL").asFloat() < e.fieldByName("NUMERO_INICIAL").asFloat())
        recusa("O campo faixa inicial não pode ser maior que o campo faixa final!", ui::MessageKind::Warning);
    if (e.fieldByName("MOTIVO").asString().size() < 15)
        recusa("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
}

void validaExceptionInutilizacao(const QString& resposta) {
    const bool aceita =
        resposta.toUpper().contains("|102|") && !edoc::manager::ClienteManager::inutilizacaoRecusada(resposta);
    if (aceita) return;
    const int primeira = resposta.indexOf(',');
    const int segunda = primeira < 0 ? -1 : resposta.indexOf(',', primeira + 1);
    throw std::runtime_error((segunda < 0 ? resposta : resposta.mid(segunda + 1)).toStdString());
}

void lerRetornoInutilizacaoManager(const QString& resposta, bool cte, QString& protocolo, QString& mensagem) {
    QString t = SubstituiTexto(SubstituiTexto(resposta.trimmed(), "|", " "), ";", " ");
    const int branco = t.indexOf(' ');
    protocolo = branco < 0 ? t : t.left(branco);
    t = branco < 0 ? QString() : t.mid(branco + 1);
    const int corte = t.indexOf(cte ? ' ' : ',');
    mensagem = t.mid(corte + 1);
}

QString anoInutilizacao() {
    const int ano = db::defaultDatabase()->connection().scalar("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YY')) FROM DUAL").toInt();
    return QString("%1").arg(ano, 2, 10, QChar('0'));
}

// --- Base ------------------------------------------------------------------------------------------------

TInutilizacaoBase::TInutilizacaoBase(QWidget* owner, const QString& name)
    : TF_DetailGrid5(owner, name), conexao_(std::make_unique<edoc::manager::ClienteManager>()) {
    B_Novo->setVisible(false);
    B_Grava->setCaption("&Inutilizar");
    B_Grava->setHint("Inutiliza faixa de numeração");
    Q_Inutilizacoes = new db::Query;
    registerDataSet(Q_Inutilizacoes);
    DS_Inutilizacoes = new db::DataSource(Q_Inutilizacoes);
}

TInutilizacaoBase::~TInutilizacaoBase() {
    delete DS_Inutilizacoes;
    delete Q_Inutilizacoes;
}

void TInutilizacaoBase::montaEntrada(db::Query* entrada, db::DataSource* ds) {
    auto* grade = new QGridLayout;
    auto campo = [&](const char* nome, const char* rotulo, const char* coluna, int linha) {
        auto* e = new ui::DBEdit(this, nome);
        e->bind(ds, coluna);
        grade->addWidget(new ui::Label(this, QString("lbl") + nome, rotulo), linha, 0);
        grade->addWidget(e, linha, 1);
        return e;
    };
    edtSerie = campo("edtSerie", "Série", "SERIE", 0);
    edtFaixaInicial = campo("edtFaixaInicial", "Faixa Inicial", "NUMERO_INICIAL", 1);
    edtFaixaFinal = campo("edtFaixaFinal", "Faixa Final", "NUMERO_FINAL", 2);
    edtMotivo = campo("edtMotivo", "Motivo", "MOTIVO", 3);
    edtMotivo->setMaxLength(60);
    Corpo->addLayout(grade);
    (void)entrada;
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Inutilizacoes);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("SERIE", "Série", 50);
    DBGrid1->addColumn("NUMERO_INICIAL", "Faixa Inicial", 80);
    DBGrid1->addColumn("NUMERO_FINAL", "Faixa Final", 80);
    DBGrid1->addColumn("MOTIVO_FORMATADO", "Motivo", 250);
    DBGrid1->column(3).multiLine = true;
    DBGrid1->addColumn("DATA_CRIACAO", "Data", 120);
    DBGrid1->addColumn("NUMERO_PROTOCOLO", "Protocolo", 120);
    DBGrid1->addColumn("USUARIO_CRIACAO", "Usuário", 90);
    Corpo->addWidget(DBGrid1, 1);
}

void TInutilizacaoBase::B_GravaClick() {
    if (ui::ask("Deseja realmente Inutilizar essa faixa de numeração?") != ui::mrYes) return;
    inutiliza();
}

void TInutilizacaoBase::setarProtocolo(const QString& p) { g_protocolo = p; }
void TInutilizacaoBase::setarRetorno(const QString& r) { g_retorno = r; }
QString TInutilizacaoBase::ultimoProtocolo() { return g_protocolo; }
QString TInutilizacaoBase::ultimoRetorno() { return g_retorno; }

void TInutilizacaoBase::gravaEntrada(db::Query& entrada, const QString& protocolo) {
    if (entrada.state() == db::DataSetState::Browse) entrada.edit();
    entrada.fieldByName("NUMERO_PROTOCOLO").setAsString(protocolo);
    entrada.post();
    entrada.applyUpdates();
    entrada.commitUpdates();
}

// --- NF-e and NFS-e ------------------------------------------------------------------------------------------

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* owner) : TInutilizacaoBase(owner, "F_Inutilizacao_eDoc") {
    setCaption("Inutilização");
    Q_inutilizacaoEdoc = new db::Query;
    Q_inutilizacaoEdoc->setSql("SELECT ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO,\n"
                               "       MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO\n"
                               "  FROM KORVA_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE");
    UPD_inutilizacaoEdoc = new db::UpdateSql;
    UPD_inutilizacaoEdoc->insertSQL.setText(
        "INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,\n"
        "       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)\n"
        "VALUES (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA,\n"
        "        :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO)");
    Q_inutilizacaoEdoc->cachedUpdates = true;
    Q_inutilizacaoEdoc->updateObject = UPD_inutilizacaoEdoc;
    Q_inutilizacaoEdoc->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_INUTILIZACAO_NFE").setAsFloat(ProximoSequencial("korva_mat.sq_inutilizacao_nfe"));
        q.fieldByName("INDICADOR_OPERACAO").setAsInteger(cmbOperacao->itemIndex());
    };
    registerDataSet(Q_inutilizacaoEdoc);
    DS_inutilizacoesEdoc = new db::DataSource(Q_inutilizacaoEdoc);
    montaEntrada(Q_inutilizacaoEdoc, DS_inutilizacoesEdoc);
    cmbOperacao = new ui::ComboBox(this, "cmbOperacao");
    cmbOperacao->setItems({"0 - Entrada", "1 - Saída"});
    cmbOperacao->setItemIndex(1);
    // Only the mouse changes the operation.
    cmbOperacao->onKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
    cmbOperacao->onKeyPress = [](QObject*, QChar& key) { key = QChar(); };
    auto* operacao = new QHBoxLayout;
    operacao->addWidget(new ui::Label(this, "lblOperacao", "Operação"));
    operacao->addWidget(cmbOperacao, 1);
    Corpo->insertLayout(1, operacao);
    DBGrid1->addColumn("INDICADOR_OPERACAO", "Operação", 70);
    Q_Inutilizacoes->setSql(
        "/*9037*/\nSELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO,\n"
        "       I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO, I.INDICADOR_OPERACAO\n"
        "  FROM KORVA_MAT.INUTILIZACAO_NFE I\n"
        " WHERE I.CODIGO_EMPRESA = :EMPRESA AND I.NUMERO_PROTOCOLO IS NOT NULL\n"
        "   AND (:NFSE = 0 OR I.SERIE = (SELECT P.SERIE_NFSE FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA))\n"
        " ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC");
    finishCreate();
}

TF_Inutilizacao_eDoc::~TF_Inutilizacao_eDoc() {
    runDestroy();
    delete DS_inutilizacoesEdoc;
    delete Q_inutilizacaoEdoc;
    delete UPD_inutilizacaoEdoc;
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica) { g_notaServico = pnota_servico_eletronica; }

void TF_Inutilizacao_eDoc::reabre() {
    Q_Inutilizacoes->close();
    Q_Inutilizacoes->paramByName("EMPRESA").setValue(EmpresaAtual());
    Q_Inutilizacoes->paramByName("NFSE").setAsInteger(g_notaServico == 1 ? 1 : 0);
    Q_Inutilizacoes->open();
    Q_inutilizacaoEdoc->cancelUpdates();
    Q_inutilizacaoEdoc->close();
    Q_inutilizacaoEdoc->paramByName("ID_INUTILIZACAO_NFE").clear();
    Q_inutilizacaoEdoc->open();
}

void TF_Inutilizacao_eDoc::FormShow() {
    TF_DetailGrid5::FormShow();
    reabre();
}

void TF_Inutilizacao_eDoc::inutiliza() {
    db::Query& e = *Q_inutilizacaoEdoc;
    validaFaixaInutilizacao(e);
    QString nfIni, nfFin, justificativa, serie;
    int empresa = 0;
    try {
        if (e.state() == db::DataSetState::Browse) e.edit();
        empresa = EmpresaAtual().toInt();
        e.fieldByName("CODIGO_EMPRESA").setAsInteger(empresa);
        nfIni = e.fieldByName("NUMERO_INICIAL").asString();
        nfFin = e.fieldByName("NUMERO_FINAL").asString();
        justificativa = e.fieldByName("MOTIVO").asString();
        serie = e.fieldByName("SERIE").asString();
    } catch (const std::exception& ex) {
        throw std::runtime_error(("Problemas ao Inutilizar numeração!\r" + QString::fromUtf8(ex.what())).toStdString());
    }
    inutilizaFaixa(nfIni, nfFin, justificativa, serie, empresa);
}

void TF_Inutilizacao_eDoc::inutilizaFaixa(const QString& nfIni, const QString& nfFin, const QString& justificativa,
                                          const QString& serie, int empresa) {
    try {
        const QString ano = anoInutilizacao();
        const bool nfse = g_notaServico == 1;
        if (!nfse && buscarMensageiro(empresa) != "M") {
            if (!F_eDoc_Nativo) throw std::runtime_error("Console de documentos eletrônicos não está aberto.");
            carregarParametrosEdoc(empresa);
            TRetornoManager r =
                F_eDoc_Nativo->InutilizarNFe(ano, ParametrosEdoc().CNPJ, "55", serie, nfIni, nfFin, justificativa);
            const QString xml = r.XML ? r.XML->join("\n") : QString();
            ui::showMessage(r.codigoRetorno + " - " + r.descricaoRetorno, ui::MessageKind::Information);
            if (r.codigoRetorno != "102") return;
            gravaEntrada(*Q_inutilizacaoEdoc, r.protocolo);
            gravaXmlInutilizacao(xml);
            reabre();
            return;
        }
        conexao_->configurar(edoc::manager::ClienteManager::lerParametros(empresa), {}, false);
        ServerURL = conexao_->ServerURL();
        db::Query p;
        p.setSql("SELECT EDOC_GRUPO, KORVA.SO_NUMERO(E.CGC) CNPJ FROM KORVA_NFE.PARAMETROS P\n"
                 "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = :EMPRESA");
        p.paramByName("EMPRESA").setAsInteger(empresa);
        p.open();
        const QString resposta = conexao_->postFormulario(nfse ? "nfse/inutiliza" : "nfe/inutiliza",
                                                {{"Grupo", p.fieldByName("EDOC_GRUPO").asString()},
                                                 {"CNPJ", p.fieldByName("CNPJ").asString()},
                                                 {"Ano", ano},
                                                 {"Serie", serie},
                                                 {"NFIni", nfIni},
                                                 {"NFFin", nfFin},
                                                 {"Justificativa", justificativa}});
        validaExceptionInutilizacao(resposta);
        QString protocolo, mensagem;
        lerRetornoInutilizacaoManager(resposta, false, protocolo, mensagem);
        setarProtocolo(protocolo);
        setarRetorno(mensagem);
        gravaEntrada(*Q_inutilizacaoEdoc, protocolo);
        ui::showMessage(mensagem, ui::MessageKind::Information);
        reabre();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& ex) {
        ui::showMessage("Problemas ao inutilizar faixa de numeração!\r" + QString::fromUtf8(ex.what()), ui::MessageKind::Error);
        throw ui::Abort();
    }
}

void TF_Inutilizacao_eDoc::gravaXmlInutilizacao(const QString& xml) {
    try {
        db::defaultDatabase()->connection().execute(
            "UPDATE KORVA_MAT.INUTILIZACAO_NFE SET XML = :XML WHERE ID_INUTILIZACAO_NFE = :ID",
            {{"XML", xml}, {"ID", Q_inutilizacaoEdoc->fieldByName("ID_INUTILIZACAO_NFE").value()}});
    } catch (const std::exception& ex) {
        throw std::runtime_error(("Problemas ao setar o XML da inutilizacao!\r" + QString::fromUtf8(ex.what())).toStdString());
    }
}
