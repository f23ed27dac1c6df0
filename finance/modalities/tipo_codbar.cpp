#include "finance/modalities/tipo_codbar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

bool CampoDaModalidade(const QString& nome) {
    db::Query q;
    q.setSql(
        "SELECT /*PRG #3467*/ COLUMN_NAME FROM ALL_TAB_COLUMNS\n"
        " WHERE OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = "
        ":NOME_CAMPO");
    q.paramByName("NOME_CAMPO").setValue(nome);
    q.open();
    return !q.isEmpty();
}

bool ExisteOutroTipoPadrao(double codigoBanco, double idTipoCodBar) {
    db::Query q;
    q.setSql(
        "SELECT /*PRG #3467*/ 1 FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = "
        ":BANCO\n"
        "   AND ID_TIPO_CODBAR <> :ID");
    q.paramByName("BANCO").setValue(codigoBanco);
    q.paramByName("ID").setValue(idTipoCodBar);
    q.open();
    return !q.isEmpty();
}

void CopiaTipoCodBar(double origem, double destino) {
    db::Database& base = *db::defaultDatabase();
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        db::Query tipo;
        tipo.setSql(
            "SELECT /*PRG #3564*/ DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = "
            ":ID_TIPO_CODBAR_ORIGEM");
        tipo.paramByName("ID_TIPO_CODBAR_ORIGEM").setValue(origem);
        tipo.open();
        if (!tipo.isEmpty()) {
            const double novo = ProximoSequencial("KORVA_FIN.SQ_TIPO_CODBAR");
            db::Query grava;
            // The copy is never the destination's default: the flag is left out.
            grava.setSql(
                "INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)\n"
                "VALUES (:ID, :CODIGO_BANCO_DESTINO, :DESCRICAO)");
            grava.paramByName("ID").setValue(novo);
            grava.paramByName("CODIGO_BANCO_DESTINO").setValue(destino);
            grava.paramByName("DESCRICAO").setValue(tipo.fieldByName("DESCRICAO").value());
            grava.execSQL();
            db::Query campos;
            campos.setSql(
                "SELECT /*PRG #3564*/ ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO FROM "
                "KORVA_FIN.CONFIG_BOLETO\n"
                " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR_ORIGEM ORDER BY TIPO, ORDEM");
            campos.paramByName("ID_TIPO_CODBAR_ORIGEM").setValue(origem);
            campos.open();
            db::Query linha;
            linha.setSql(
                "INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, "
                "CODIGO_BANCO, ORDEM,\n"
                " DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
                "VALUES (KORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :ID, :CODIGO_BANCO_DESTINO, :ORDEM, :DESCRICAO, "
                ":NOME_CAMPO,\n"
                " :POSICAO, :TAMANHO, :TIPO)");
            for (campos.first(); !campos.eof(); campos.next()) {
                linha.paramByName("ID").setValue(novo);
                linha.paramByName("CODIGO_BANCO_DESTINO").setValue(destino);
                for (const char* c : {"ORDEM", "DESCRICAO", "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO"})
                    linha.paramByName(c).setValue(campos.fieldByName(c).value());
                linha.execSQL();
            }
        }
        if (propria) base.commit();
    } catch (...) {
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
}

void InstalaEventosTipoCodBar(db::Query& tipos, const std::function<double()>& codigoBanco,
                              const std::function<bool()>& padraoMarcado) {
    tipos.afterInsert = [codigoBanco](db::Query& q) {
        q.fieldByName("ID_TIPO_CODBAR").setValue(ProximoSequencial("KORVA_FIN.SQ_TIPO_CODBAR"));
        q.fieldByName("CODIGO_BANCO").setValue(codigoBanco());
        q.fieldByName("CODIGO_BARRA_PADRAO").setValue(0);
    };
    tipos.beforePost = [padraoMarcado](db::Query& q) {
        if (!padraoMarcado()) return;
        if (ExisteOutroTipoPadrao(q.fieldByName("CODIGO_BANCO").asFloat(),
                                  q.fieldByName("ID_TIPO_CODBAR").asFloat())) {
            ui::showMessage(
                QString::fromUtf8(
                    "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
                ui::MessageKind::Information, QString::fromUtf8(".:: Informação ::."));
            ui::silentAbort();
        }
        q.fieldByName("CODIGO_BARRA_PADRAO").setValue(1);
    };
}

TF_Config_Boleto::TF_Config_Boleto(QWidget* owner, db::DataSource* ds)
    : TF_DetailGrid2(owner, "F_Config_Boleto") {
    setCaption(QString::fromUtf8("Detalhes Pagamento Eletrônico"));
    auto* l = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l, "Ordem", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "ORDEM");
    DBEdit2 = ui::labelled(l, "Campo", new ui::DBEdit(this, "DBEdit2"));
    DBEdit2->bind(ds, "NOME_CAMPO");
    B_Campo = new ui::SpeedButton(this, "B_Campo", "...", QString::fromUtf8("Pesquisa Proprietário"));
    l->addWidget(B_Campo);
    l = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(l, QString::fromUtf8("Descrição"), new ui::DBEdit(this, "DBEdit3"));
    DBEdit3->bind(ds, "DESCRICAO");
    l = ui::addRow(Corpo);
    DBEdit4 = ui::labelled(l, QString::fromUtf8("Posição"), new ui::DBEdit(this, "DBEdit4"));
    DBEdit4->bind(ds, "POSICAO");
    DBEdit5 = ui::labelled(l, "Tamanho", new ui::DBEdit(this, "DBEdit5"));
    DBEdit5->bind(ds, "TAMANHO");
    DBRadioGroup1 = new ui::DBRadioGroup(this, "DBRadioGroup1", " Tipo ");
    DBRadioGroup1->setItems({QString::fromUtf8("Código Barra"), QString::fromUtf8("Linha Digitável")});
    DBRadioGroup1->setValues({"0", "1"});
    DBRadioGroup1->bind(ds, "TIPO");
    Corpo->addWidget(DBRadioGroup1);
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit2->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) B_Campo->click();
    };
    B_Campo->onClick = [this](QObject*) { B_CampoClick(); };
    FirstTabField = DBEdit2;
    finishCreate();
}

void TF_Config_Boleto::DBEdit2Exit() {
    db::Query& q = *DBEdit2->link().query();
    const QString nome = q.fieldByName("NOME_CAMPO").asString();
    if (nome.isEmpty()) return;
    bool valido = false;
    try {
        valido = CampoDaModalidade(nome);
    } catch (const std::exception&) {
        valido = false;
    }
    if (!valido) {
        ui::showMessage(QString::fromUtf8("Nome de Campo Inválido!"), ui::MessageKind::Error);
        return;
    }
    if (q.state() == db::DataSetState::Insert && q.fieldByName("DESCRICAO").asString().isEmpty())
        q.fieldByName("DESCRICAO").setValue(nome);
}

void TF_Config_Boleto::B_CampoClick() {
    DBEdit2->setFocus();
    F_PesquisaGlobal->Query->close();
    F_PesquisaGlobal->Query->setSql(
        "SELECT /*PRG #3467*/ COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS\n"
        " WHERE OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' ORDER BY 1");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (!v.isNull()) DBEdit2->link().query()->fieldByName("NOME_CAMPO").setValue(v);
}

TF_TipoCodBar::TF_TipoCodBar(QWidget* owner, db::DataSource* dsTipo)
    : TF_DetailGrid2(owner, "F_TipoCodBar"), dsTipo_(dsTipo) {
    setCaption("Tipo de CodBar");
    auto* l = ui::addRow(Corpo);
    dbCodigoTipo = ui::labelled(l, QString::fromUtf8("Código"), new ui::DBEdit(this, "dbCodigoTipo"));
    dbCodigoTipo->setReadOnly(true);
    dbCodigoTipo->bind(dsTipo, "ID_TIPO_CODBAR");
    dbDescricaoTipo =
        ui::labelled(l, QString::fromUtf8("Descrição"), new ui::DBEdit(this, "dbDescricaoTipo"), 1);
    dbDescricaoTipo->bind(dsTipo, "DESCRICAO");
    Chk_Padrao = new ui::DBCheckBox(this, "Chk_Padrao", QString::fromUtf8("Padrão"));
    Chk_Padrao->valueChecked = "1";
    Chk_Padrao->valueUnchecked = "0";
    Chk_Padrao->bind(dsTipo, "CODIGO_BARRA_PADRAO");
    l->addWidget(Chk_Padrao);
    Q_Config_Boleto = new db::Query();
    Q_Config_Boleto->setSql(
        "SELECT /*PRG #3467*/ * FROM KORVA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR\n"
        " ORDER BY TIPO, ORDEM");
    Upd_Config_Boleto = new db::UpdateSql();
    Upd_Config_Boleto->insertSQL.setText(
        "INSERT INTO KORVA_FIN.CONFIG_BOLETO (CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, "
        "DESCRICAO,\n"
        " NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (:CODIGO_BANCO, :SEQUENCIAL_CONFIG_BOLETO, "
        ":ID_TIPO_CODBAR, :ORDEM,\n"
        " :DESCRICAO, :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)");
    Upd_Config_Boleto->modifySQL.setText(
        "UPDATE KORVA_FIN.CONFIG_BOLETO SET CODIGO_BANCO = :CODIGO_BANCO, ID_TIPO_CODBAR = :ID_TIPO_CODBAR, "
        "ORDEM = :ORDEM,\n"
        " DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = "
        ":TIPO\n"
        " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Upd_Config_Boleto->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto->cachedUpdates = true;
    Q_Config_Boleto->updateObject = Upd_Config_Boleto;
    DS_Config_Boleto = new db::DataSource(Q_Config_Boleto);
    Q_Config_Boleto->afterInsert = [this](db::Query& q) {
        const QVariant tipo = dsTipo_->dataSet()->fieldByName("ID_TIPO_CODBAR").value();
        q.fieldByName("SEQUENCIAL_CONFIG_BOLETO").setValue(ProximoSequencial("KORVA_FIN.SQ_CONFIG_BOLETO"));
        q.fieldByName("ID_TIPO_CODBAR").setValue(tipo);
        q.fieldByName("TIPO").setValue(0);
        db::Query ordem;
        ordem.setSql(
            "SELECT /*PRG #3467*/ NVL(MAX(ORDEM), 0) + 1 ORDEM FROM KORVA_FIN.CONFIG_BOLETO\n"
            " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = 0");
        ordem.paramByName("ID_TIPO_CODBAR").setValue(tipo);
        ordem.open();
        q.fieldByName("ORDEM").setValue(ordem.fieldByName("ORDEM").value());
    };
    Q_Config_Boleto->beforePost = [](db::Query& q) {
        bool valido = false;
        try {
            valido = CampoDaModalidade(q.fieldByName("NOME_CAMPO").asString());
        } catch (const std::exception&) {
            valido = false;
        }
        if (!valido) {
            ui::showMessage(QString::fromUtf8("Nome de Campo Inválido!"), ui::MessageKind::Error);
            ui::silentAbort();
        }
    };
    // The field rows grouped by kind (bar code, typeable line) under the hidden "Tipo" column.
    grdCfgBoleto = new ui::GridView(this, "grdCfgBoleto");
    grdCfgBoleto->setDataSource(DS_Config_Boleto);
    grdCfgBoleto->setEditing(false);
    grdCfgBoleto->addColumn("ORDEM", "Ordem", 50);
    grdCfgBoleto->addColumn("NOME_CAMPO", "Campo", 160);
    grdCfgBoleto->addColumn("DESCRICAO", QString::fromUtf8("Descrição Campo"), 180);
    grdCfgBoleto->addColumn("POSICAO", QString::fromUtf8("Posição"), 60);
    grdCfgBoleto->addColumn("TAMANHO", "Tamanho", 60);
    grdCfgBoleto->setColumnVisible(grdCfgBoleto->addColumn("DESCRICAO_TIPO", "Tipo", 100), false);
    grdCfgBoleto->groupBy("DESCRICAO_TIPO");
    Corpo->addWidget(grdCfgBoleto, 1);
    l = ui::addRow(Corpo);
    bt_Adiciona = new ui::SpeedButton(this, "bt_Adiciona", "Adiciona");
    bt_Modifica = new ui::SpeedButton(this, "bt_Modifica", "Modifica");
    bt_Excluir = new ui::SpeedButton(this, "bt_Excluir", "Exclui");
    for (ui::SpeedButton* b : {bt_Adiciona, bt_Modifica, bt_Excluir}) {
        l->addWidget(b);
        b->onClick = [this](QObject* s) { ChamaCadastroConfigBoleto(s); };
    }
    F_Config_Boleto = new TF_Config_Boleto(this, DS_Config_Boleto);
    FirstTabField = dbDescricaoTipo;
    finishCreate();
}

TF_TipoCodBar::~TF_TipoCodBar() {
    delete F_Config_Boleto;
    F_Config_Boleto = nullptr;
    runDestroy();
    delete DS_Config_Boleto;
    Q_Config_Boleto->updateObject = nullptr;
    delete Upd_Config_Boleto;
    delete Q_Config_Boleto;
}

void TF_TipoCodBar::FormShow() {
    FirstTabField = dbDescricaoTipo;
    TF_DetailGrid2::FormShow();
    Q_Config_Boleto->close();
    Q_Config_Boleto->paramByName("ID_TIPO_CODBAR")
        .setValue(dsTipo_->dataSet()->fieldByName("ID_TIPO_CODBAR").value());
    Q_Config_Boleto->open();
    if (!Q_Config_Boleto->isEmpty()) grdCfgBoleto->expandAll();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(QObject* sender) {
    db::Query& tipo = *dsTipo_->dataSet();
    if (sender == bt_Excluir) {
        if (Q_Config_Boleto->isEmpty()) return;
        F_Config_Boleto->ExcluiRegistro(*Q_Config_Boleto);
        if (tipo.state() == db::DataSetState::Browse) tipo.edit();
        return;
    }
    if (tipo.state() == db::DataSetState::Insert || tipo.state() == db::DataSetState::Edit) {
        Grava();
        tipo.edit();
    } else if (tipo.state() == db::DataSetState::Browse) {
        tipo.edit();
    }
    const QVariant atual = Q_Config_Boleto->isEmpty()
                               ? QVariant()
                               : Q_Config_Boleto->fieldByName("SEQUENCIAL_CONFIG_BOLETO").value();
    Q_Config_Boleto->paramByName("ID_TIPO_CODBAR").setValue(tipo.fieldByName("ID_TIPO_CODBAR").value());
    if (!Q_Config_Boleto->active()) Q_Config_Boleto->open();
    if (sender == bt_Adiciona)
        F_Config_Boleto->NovoRegistro(*Q_Config_Boleto);
    else if (!Q_Config_Boleto->isEmpty())
        F_Config_Boleto->AlteraRegistro(*Q_Config_Boleto);
    Q_Config_Boleto->close();
    Q_Config_Boleto->open();
    if (!atual.isNull()) Q_Config_Boleto->locate("SEQUENCIAL_CONFIG_BOLETO", atual);
}

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget* owner) : TFilter(owner, "F_Copia_Config_Boleto") {
    setCaption(QString::fromUtf8("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* l = ui::addRow(Corpo);
    l->addWidget(new ui::Label(this, "Label1", "Banco Origem"));
    L_BancoOrigem = new ui::Label(this, "L_BancoOrigem");
    l->addWidget(L_BancoOrigem, 1);
    l = ui::addRow(Corpo);
    l->addWidget(new ui::Label(this, "Label2", "Tipo CodBar"));
    L_TipoCodBarOrigem = new ui::Label(this, "L_TipoCodBarOrigem");
    l->addWidget(L_TipoCodBarOrigem, 1);
    l = ui::addRow(Corpo);
    edtBanco = ui::labelled(l, "Banco Destino", new ui::NumericEdit(this, "edtBanco"));
    edtBanco->decimalPlaces = 0;
    edtBanco->setDisplayFormat("0");
    b_banco = new ui::SpeedButton(this, "b_banco", "...");
    l->addWidget(b_banco);
    Label36 = new ui::Label(this, "Label36");
    l->addWidget(Label36, 1);
    b_banco->onClick = [this](QObject*) { b_bancoClick(); };
    edtBanco->onExit = [this](QObject*) { edtBancoExit(); };
    edtBanco->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3) b_banco->click();
    };
    finishCreate();
}

void TF_Copia_Config_Boleto::b_bancoClick() {
    F_PesquisaGlobal->Query->close();
    F_PesquisaGlobal->Query->setSql(
        "SELECT /*PRG #3564*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO\n"
        " WHERE UPPER(NOME) LIKE :WORDSEARCH ORDER BY NOME");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    edtBanco->setValue(v.toDouble());
    edtBancoExit();
}

void TF_Copia_Config_Boleto::edtBancoExit() {
    if (edtBanco->value() == 0) {
        Label36->clear();
        return;
    }
    Label36->setCaption(
        BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, edtBanco->value()).toString());
}

void TF_Copia_Config_Boleto::B_OKClick() {
    TFilter::B_OKClick();
    const double destino = edtBanco->value();
    if (BuscaValor("KORVA_FIN.BANCO", "CODIGO_BANCO", "CODIGO_BANCO", {}, destino).isNull()) {
        ui::showMessage("Banco Destino informado (" + edtBanco->text() +
                            QString::fromUtf8(") não encontrado !\nInforme um Banco válido!"),
                        ui::MessageKind::Warning, QString::fromUtf8(".:: Advertência ::."));
        return;
    }
    try {
        CopiaTipoCodBar(idTipoCodBarOrigem, destino);
    } catch (const std::exception& e) {
        ui::showMessage(
            QString::fromUtf8("Problemas ao Copiar Tipo. Processo Cancelado!\n\n") + ui::exceptionText(e),
            ui::MessageKind::Warning, QString::fromUtf8(".:: Advertência ::."));
    }
}
