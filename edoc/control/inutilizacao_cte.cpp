#include "edoc/control/inutilizacao_cte.h"

#include <QHBoxLayout>
#include <stdexcept>

#include "edoc/manager/cliente_manager.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {
const char* kAvisoNT = "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                       "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001";
}

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget* owner) : TInutilizacaoBase(owner, "F_Inutilizacao_CTe") {
    setCaption("Inutilização CTe");
    Q_inutilizacaoCTe = new db::Query;
    Q_inutilizacaoCTe->setSql(
        "SELECT I.ID_CTE_INUTILIZACAO, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, I.DATA_CRIACAO, I.USUARIO_CRIACAO,\n"
        "       I.MOTIVO, I.CODIGO_EMPRESA, I.NUMERO_PROTOCOLO, I.ID_ENTIDADE_EMIT, EM.RAZAO_SOCIAL, ENT.NOME,\n"
        "       KORVA.SO_NUMERO(ENT.CPF_CNPJ) CNPJ\n"
        "  FROM KORVA_FIS.CTE_INUTILIZACAO I\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = I.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = I.ID_ENTIDADE_EMIT\n"
        " WHERE I.ID_CTE_INUTILIZACAO = :ID_CTE_INUTILIZACAO");
    UPD_inutilizacaoCTe = new db::UpdateSql;
    UPD_inutilizacaoCTe->insertSQL.setText(
        "INSERT INTO KORVA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,\n"
        "       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)\n"
        "VALUES (:ID_CTE_INUTILIZACAO, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA,\n"
        "        :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT)");
    Q_inutilizacaoCTe->cachedUpdates = true;
    Q_inutilizacaoCTe->updateObject = UPD_inutilizacaoCTe;
    Q_inutilizacaoCTe->afterInsert = [](db::Query& q) {
        q.fieldByName("ID_CTE_INUTILIZACAO").setAsFloat(ProximoSequencial("korva_fis.sq_cte_inutilizacao"));
    };
    // Without a default emitter for the chosen company the row is stored without company.
    Q_inutilizacaoCTe->beforePost = [this](db::Query& q) {
        if (emitenteDefault_ == 0) q.fieldByName("CODIGO_EMPRESA").clear();
    };
    registerDataSet(Q_inutilizacaoCTe);
    DS_inutilizacoesCTe = new db::DataSource(Q_inutilizacaoCTe);
    montaEntrada(Q_inutilizacaoCTe, DS_inutilizacoesCTe);

    Q_Empresa = new db::Query;
    Q_Empresa->setSql("SELECT E.CODIGO_EMPRESA EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO\n"
                      "  FROM KORVA_FIS.EMPRESA E\n"
                      " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER)\n"
                      " ORDER BY 2");
    registerDataSet(Q_Empresa);
    auto* linha = new QHBoxLayout;
    DBLookupComboBox1 = new ui::ComboBox(this, "DBLookupComboBox1");
    DBLookupComboBox1->onCloseUp = [this](QObject*) { DBLookupComboBox1CloseUp(); };
    edtEmitente = new ui::NumericEdit(this, "edtEmitente");
    edtEmitente->decimalPlaces = 0;
    edtEmitente->setDisplayFormat(",0");
    edtEmitente->onExit = [this](QObject*) { edtEmitenteExit(); };
    edtEmitente->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) sbEmitenteClick();
    };
    sbEmitente = new ui::SpeedButton(this, "sbEmitente", "...");
    sbEmitente->onClick = [this](QObject*) { sbEmitenteClick(); };
    lblEmitente = new ui::Label(this, "lblEmitente");
    lblEmitente->setFontStyle(Qt::black, true);
    linha->addWidget(new ui::Label(this, "lblEmpresa", "Empresa"));
    linha->addWidget(DBLookupComboBox1, 1);
    linha->addWidget(new ui::Label(this, "lblEmitenteCaption", "Emitente"));
    linha->addWidget(edtEmitente);
    linha->addWidget(sbEmitente);
    linha->addWidget(lblEmitente, 1);
    Corpo->insertLayout(0, linha);
    Q_Inutilizacoes->setSql(
        "SELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO, I.DATA_CRIACAO,\n"
        "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO\n"
        "  FROM KORVA_FIS.CTE_INUTILIZACAO I\n"
        " WHERE I.ID_ENTIDADE_EMIT = :ID_ENTIDADE_EMIT AND I.NUMERO_PROTOCOLO IS NOT NULL\n"
        " ORDER BY I.DATA_CRIACAO DESC, I.ID_CTE_INUTILIZACAO DESC");
    finishCreate();
}

TF_Inutilizacao_CTe::~TF_Inutilizacao_CTe() {
    runDestroy();
    delete DS_inutilizacoesCTe;
    delete Q_inutilizacaoCTe;
    delete UPD_inutilizacaoCTe;
    delete Q_Empresa;
}

int TF_Inutilizacao_CTe::empresaEscolhida() const {
    return DBLookupComboBox1->itemIndex() < 0 ? 0 : DBLookupComboBox1->itemObject(DBLookupComboBox1->itemIndex()).toInt();
}

void TF_Inutilizacao_CTe::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_inutilizacaoCTe->close();
    Q_inutilizacaoCTe->paramByName("ID_CTE_INUTILIZACAO").clear();
    Q_inutilizacaoCTe->open();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    const int atual = EmpresaAtual().toInt();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next()) {
        DBLookupComboBox1->addItem(Q_Empresa->fieldByName("RAZAO").asString(), Q_Empresa->fieldByName("EMPRESA").asInteger());
        if (Q_Empresa->fieldByName("EMPRESA").asInteger() == atual)
            DBLookupComboBox1->setItemIndex(DBLookupComboBox1->count() - 1);
    }
    Q_inutilizacaoCTe->insert();
    Q_inutilizacaoCTe->fieldByName("CODIGO_EMPRESA").setAsInteger(empresaEscolhida());
    if (emitentePreset_ > 0) {
        edtEmitente->setValue(emitentePreset_);
        edtEmitenteExit();
        setActiveControl(edtSerie);
    } else {
        setarEmitenteDefault();
    }
}

void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    emitenteDefault_ = 0;
    db::Query q;
    q.setSql("SELECT ENT.ID_ENTIDADE, ENT.CODIGO_ENTIDADE FROM KORVA_VEN.ENTIDADE ENT, KORVA_VEN.TRANSPORTADORA T,\n"
             "       KORVA_FIS.EMPRESA E\n"
             " WHERE T.ID_ENTIDADE = ENT.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1\n"
             "   AND KORVA.SO_NUMERO(ENT.CPF_CNPJ) = KORVA.SO_NUMERO(E.CGC) AND E.CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresaEscolhida());
    q.open();
    if (q.isEmpty()) return;
    if (Q_inutilizacaoCTe->state() == db::DataSetState::Browse) Q_inutilizacaoCTe->edit();
    Q_inutilizacaoCTe->fieldByName("ID_ENTIDADE_EMIT").setValue(q.fieldByName("ID_ENTIDADE").value());
    emitenteDefault_ = q.fieldByName("ID_ENTIDADE").asFloat();
    if (edtEmitente->value() == 0) edtEmitente->setValue(q.fieldByName("CODIGO_ENTIDADE").asFloat());
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::edtEmitenteExit() {
    db::Query q;
    q.setSql("SELECT ENT.ID_ENTIDADE, ENT.NOME FROM KORVA_VEN.ENTIDADE ENT, KORVA_VEN.TRANSPORTADORA T\n"
             " WHERE T.ID_ENTIDADE = ENT.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1\n"
             "   AND ENT.CODIGO_ENTIDADE = :CODIGO");
    q.paramByName("CODIGO").setAsFloat(edtEmitente->value());
    q.open();
    lblEmitente->setCaption(edtEmitente->value() != 0 && !q.isEmpty() ? q.fieldByName("NOME").asString() : QString());
    if (Q_inutilizacaoCTe->state() == db::DataSetState::Browse) Q_inutilizacaoCTe->edit();
    Q_inutilizacaoCTe->fieldByName("ID_ENTIDADE_EMIT").setValue(q.isEmpty() ? QVariant() : q.fieldByName("ID_ENTIDADE").value());
    Q_inutilizacaoCTe->fieldByName("NOME").setValue(q.isEmpty() ? QVariant() : q.fieldByName("NOME").value());
    atualizaGrid();
}

void TF_Inutilizacao_CTe::sbEmitenteClick() {
    setActiveControl(edtEmitente);
    const QVariant id = F_PesquisaGlobal5
                            ? F_PesquisaGlobal5->Open("SELECT ENT.CODIGO_ENTIDADE \"Emitente\", ENT.NOME \"Razão Social\", "
                                                      "ENT.ID_ENTIDADE FROM KORVA_VEN.ENTIDADE ENT, KORVA_VEN.TRANSPORTADORA T "
                                                      "WHERE T.ID_ENTIDADE = ENT.ID_ENTIDADE AND "
                                                      "T.GERAR_CONHECIMENTO_TRANSPORTE = 1 ORDER BY ENT.NOME",
                                                      3, 2, 3, pgWordSearch)
                            : QVariant();
    if (id.isValid() && !id.isNull()) {
        const QVariant codigo = db::defaultDatabase()->connection().scalar(
            "SELECT CODIGO_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID", {{"ID", id}});
        edtEmitente->setValue(codigo.toDouble());
    }
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp() {
    atualizaGrid();
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::atualizaGrid() {
    Q_Inutilizacoes->close();
    Q_Inutilizacoes->paramByName("ID_ENTIDADE_EMIT").setValue(
        Q_inutilizacaoCTe->active() ? Q_inutilizacaoCTe->fieldByName("ID_ENTIDADE_EMIT").value() : QVariant());
    Q_Inutilizacoes->open();
}

void TF_Inutilizacao_CTe::inutiliza() {
    db::Query& e = *Q_inutilizacaoCTe;
    e.checkBrowseMode();
    if (e.fieldByName("NUMERO_INICIAL").isNull() || e.fieldByName("NUMERO_FINAL").isNull() || e.fieldByName("SERIE").isNull())
        validaFaixaInutilizacao(e);
    if (e.fieldByName("ID_ENTIDADE_EMIT").isNull()) {
        ui::showMessage("O Emitente deve ser preenchido!", ui::MessageKind::Error);
        throw ui::Abort();
    }
    validaFaixaInutilizacao(e);
    QString ini, fin, just, serie;
    const int empresa = empresaEscolhida();
    try {
        e.edit();
        e.fieldByName("CODIGO_EMPRESA").setAsInteger(empresa);
        ini = e.fieldByName("NUMERO_INICIAL").asString();
        fin = e.fieldByName("NUMERO_FINAL").asString();
        just = e.fieldByName("MOTIVO").asString();
        serie = e.fieldByName("SERIE").asString();
    } catch (const std::exception& ex) {
        throw std::runtime_error(("Problemas ao Inutilizar numeração!\r" + QString::fromUtf8(ex.what())).toStdString());
    }
    inutilizaFaixaCTe(ini, fin, just, serie, empresa);
}

void TF_Inutilizacao_CTe::inutilizaFaixaCTe(const QString& ctIni, const QString& ctFin, const QString& justificativa,
                                            const QString& serie, int empresa) {
    try {
        db::Query p;
        p.setSql("SELECT P.MENSAGEIRO, KORVA.SO_NUMERO(ENT.CPF_CNPJ) CNPJ, ENT.NOME\n"
                 "  FROM KORVA_NFE.PARAMETROS P, KORVA_VEN.ENTIDADE ENT\n"
                 " WHERE P.CODIGO_EMPRESA = :EMPRESA AND ENT.ID_ENTIDADE = :EMITENTE");
        p.paramByName("EMPRESA").setAsInteger(empresa);
        p.paramByName("EMITENTE").setValue(Q_inutilizacaoCTe->fieldByName("ID_ENTIDADE_EMIT").value());
        p.open();
        // Both refusals stand on their own: nothing was tried, so they are not shown as a voiding problem.
        if (p.isEmpty()) {
            ui::showMessage("Parâmetros não cadastrados para empresa " + QString::number(empresa) + "! Por Favor verifique!",
                            ui::MessageKind::Error);
            throw ui::Abort();
        }
        if (p.fieldByName("MENSAGEIRO").asString() != "M") {
            ui::showMessage(kAvisoNT, ui::MessageKind::Error);
            throw ui::Abort();
        }
        const QString ano = anoInutilizacao();
        const QString cnpj = p.fieldByName("CNPJ").asString();
        conexao_->configurar(edoc::manager::ClienteManager::lerParametros(empresa), cnpj, false);
        ServerURL = conexao_->ServerURL();
        const net::FieldList campos = {{"Ano", ano}, {"cnpj", cnpj}, {"Serie", serie}, {"CTIni", ctIni}, {"CTFin", ctFin},
                                       {"Justificativa", justificativa}};
        QString arquivo;
        for (const auto& [nome, valor] : campos) arquivo += nome + "=" + valor + "\r\n";
        net::FieldList todos = campos;
        todos << qMakePair(QString("arquivo"), codificarURL(arquivo));
        const QString resposta = conexao_->postFormulario("cte/inutiliza", todos);
        validaExceptionInutilizacao(resposta);
        QString protocolo, mensagem;
        lerRetornoInutilizacaoManager(resposta, true, protocolo, mensagem);
        setarProtocolo(protocolo);
        setarRetorno(mensagem);
        gravaEntrada(*Q_inutilizacaoCTe, protocolo);
        ui::showMessage(mensagem, ui::MessageKind::Information);
        Q_inutilizacaoCTe->close();
        Q_inutilizacaoCTe->open();
        Q_inutilizacaoCTe->insert();
        Q_inutilizacaoCTe->fieldByName("CODIGO_EMPRESA").setAsInteger(empresa);
        edtEmitenteExit();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& ex) {
        ui::showMessage("Problemas ao inutilizar faixa de numeração!\r" + QString::fromUtf8(ex.what()), ui::MessageKind::Error);
        throw ui::Abort();
    }
}
