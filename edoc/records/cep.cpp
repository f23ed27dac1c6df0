#include "edoc/records/cep.h"

#include <QCryptographicHash>
#include <QGridLayout>
#include <QHeaderView>
#include <QSysInfo>
#include <QTableWidget>

#include "edoc/records/ws_cep.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"

QString InsereTracoCEP(const QString& cep) { return cep.left(5) + "-" + cep.mid(5); }

TF_CEP::TF_CEP(QWidget* owner) : ui::Form(owner, "F_CEP") {
    setCaption("Pesquisa CEP");
    auto* grade = new QGridLayout(this);
    auto campo = [&](ui::Edit*& e, const char* nome, const char* rotulo, int coluna) {
        grade->addWidget(new ui::Label(this, QString("lbl") + nome, rotulo), 0, coluna);
        e = new ui::Edit(this, nome);
        e->setCharCase(ui::CharCase::Upper);
        grade->addWidget(e, 1, coluna);
    };
    campo(edtUf, "edtUf", "UF", 0);
    campo(edtMunic, "edtMunic", "Município", 1);
    campo(edtBairro, "edtBairro", "Bairro", 2);
    campo(edtEnd, "edtEnd", "Endereço", 3);
    grade->addWidget(new ui::Label(this, "lblLimite", "Limite"), 0, 4);
    spnLimite = new ui::NumericEdit(this, "spnLimite");
    spnLimite->decimalPlaces = 0;
    spnLimite->setValue(30);
    grade->addWidget(spnLimite, 1, 4);
    grdCep = new QTableWidget(this);
    grdCep->setObjectName("grdCep");
    grdCep->setColumnCount(5);
    grdCep->setHorizontalHeaderLabels({"Cep", "Endereco", "Bairro", "Municipio", "Uf"});
    grdCep->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->addWidget(grdCep, 2, 0, 1, 5);
    B_Localiza = new ui::Button(this, "B_Localiza", "&Localizar");
    B_Localiza->onClick = [this](QObject*) { B_LocalizaClick(); };
    B_OK = new ui::Button(this, "B_OK", "&OK");
    B_OK->modalResult = ui::mrOk;
    B_Cancela = new ui::Button(this, "B_Cancela", "&Cancela");
    B_Cancela->modalResult = ui::mrCancel;
    grade->addWidget(B_Localiza, 3, 2);
    grade->addWidget(B_OK, 3, 3);
    grade->addWidget(B_Cancela, 3, 4);
    connect(grdCep, &QTableWidget::cellDoubleClicked, this, [this] { setModalResult(ui::mrOk); });
    // The context menu: F3 searches, Enter takes the chosen row, Esc cancels.
    auto* menu = new ui::PopupMenu(this, "PopupMenu1");
    menu->addItem("mnuLocalizar", "&Localizar", QKeyCombination(Qt::Key_F3))->onClick = [this](QObject*) {
        B_LocalizaClick();
    };
    menu->addItem("mnuOK", "OK", QKeyCombination(Qt::Key_Return))->onClick = [this](QObject*) {
        setModalResult(ui::mrOk);
    };
    menu->addItem("mnuCancela", "Cancela", QKeyCombination(Qt::Key_Escape))->onClick = [this](QObject*) {
        setModalResult(ui::mrCancel);
    };
    setPopupMenu(menu);
    finishCreate();
}

void TF_CEP::Inicializa() { Dados = TDadosCEP(); }

QString TF_CEP::IdentificacaoInstalacao() {
    db::Query q;
    q.setSql("SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setValue(EmpresaAtual());
    q.open();
    if (q.isEmpty()) return {};
    QString digitos;
    for (QChar c : q.fieldByName("CGC").asString())
        if (c.isDigit()) digitos += c;
    return NomeBancoDados().toUpper().left(100) + digitos.left(100);
}

QString TF_CEP::GerarHashAut() {
    const QString texto = korva::setting("cep/hashPrefixo").toString() + IdentificacaoInstalacao() +
                          korva::setting("cep/hashDigito").toString() +
                          korva::setting("cep/hashSufixo").toString();
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString TF_CEP::InfoSessao() {
    const QString maquina = QSysInfo::machineHostName();
    return "SR:" + maquina + " CL:" + NomeEstacao() + " DB:" + NomeBancoDados() +
           " U:" + qEnvironmentVariable("USER") + " UC:" + UsuarioBanco();
}

int TF_CEP::Consulta(const QString& pCEP) {
    if (pCEP.size() != 9 || pCEP[5] != '-') return -1;
    Inicializa();
    try {
        const CepStructArray r =
            GetIQVDCep().ConsultaCep(GerarHashAut(), QString(pCEP).remove('-'), InfoSessao());
        if (r.isEmpty()) return -1;
        const CepStruct& e = r.first();
        Dados.CodigoMunicipio = e.cod_munic;
        Dados.CEP = InsereTracoCEP(e.cep);
        Dados.Endereco = e.endereco;
        Dados.UF = e.uf;
        Dados.Municipio = e.nome_munic;
        Dados.Bairro = e.bairro;
        SincronizaTabelas();
        return 0;
    } catch (...) {
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    db::Query cidade;
    cidade.setSql("SELECT ID_CIDADE FROM KORVA_FIN.CIDADE WHERE UF = :uf AND DESCRICAO = :descricao");
    cidade.paramByName("uf").setValue(Dados.UF);
    cidade.paramByName("descricao").setValue(Dados.Municipio);
    cidade.open();
    if (!cidade.isEmpty()) {
        Dados.IDCidade = cidade.fieldByName("ID_CIDADE").asFloat();
    } else {
        bool numero = false;
        const qint64 ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
        if (!numero)
            throw std::runtime_error("Código de município inválido: " + Dados.CodigoMunicipio.toStdString());
        Dados.IDCidade = ProximoSequencial("KORVA_FIN.SQ_CIDADE");
        db::Query ins;
        ins.setSql(
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (:id, :id, :descricao, :uf, :ibge)");
        ins.paramByName("id").setValue(Dados.IDCidade);
        ins.paramByName("descricao").setValue(Dados.Municipio);
        ins.paramByName("uf").setValue(Dados.UF);
        ins.paramByName("ibge").setValue(ibge);
        ins.execSQL();
    }
    db::Query cep;
    cep.setSql("SELECT CEP FROM KORVA_FIN.CEP WHERE CEP = :cep");
    cep.paramByName("cep").setValue(Dados.CEP);
    cep.open();
    if (cep.isEmpty()) {
        db::Query ins;
        ins.setSql(
            "INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) "
            "VALUES (:cep, :logradouro, :cidade, :bairro)");
        ins.paramByName("cep").setValue(Dados.CEP);
        ins.paramByName("logradouro").setValue(Dados.Endereco);
        ins.paramByName("cidade").setValue(Dados.IDCidade);
        ins.paramByName("bairro").setValue(Dados.Bairro);
        ins.execSQL();
    }
}

void TF_CEP::B_LocalizaClick() {
    const CepStructArray r =
        GetIQVDCep().ConsultaEndereco(GerarHashAut(), edtEnd->text(), edtBairro->text(), edtMunic->text(),
                                      edtUf->text(), int(spnLimite->value()), InfoSessao());
    CDS.clear();
    for (const CepStruct& e : r)
        CDS.append({InsereTracoCEP(e.cep), e.endereco, e.bairro, e.nome_munic, e.uf});
    grdCep->setRowCount(int(CDS.size()));
    for (int i = 0; i < CDS.size(); ++i) {
        const LinhaCDS& l = CDS[i];
        const QStringList valores{l.Cep, l.Endereco, l.Bairro, l.Municipio, l.Uf};
        for (int c = 0; c < 5; ++c) grdCep->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    if (!CDS.isEmpty()) grdCep->selectRow(0);
    grdCep->setFocus();
}

int TF_CEP::Pesquisa() {
    if (showModal() != ui::mrOk) return -2;
    const int linha = grdCep->currentRow();
    if (linha < 0 || linha >= CDS.size()) return -1;
    return Consulta(CDS[linha].Cep);
}
