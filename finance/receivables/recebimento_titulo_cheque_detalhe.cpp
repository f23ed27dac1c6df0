/*
 * Edits one cheque of a write-off and fills its bank, agency, account and number by hand or by
 * slicing a scanned or typed code. Both code sources meet in TrataCodigo, which writes the parts
 * straight into MainTable's fields, so the bound controls follow the table. FormShow prefills a
 * new cheque, enforces the limit on cheques per write-off and then calls configuraLeitura, which
 * picks the input mode that the exit handlers and B_CodigoBarra later rely on. Exit handlers look
 * up descriptions and check dates, throwing Abort once focus is back on a refused field.
 */
#include "finance/receivables/recebimento_titulo_cheque_detalhe.h"

#include <QApplication>

#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_cheque.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe = nullptr;

namespace {

const QColor kJanela(Qt::white), kFundo(0xF0, 0xF0, 0xF0);

// Switches the read-only flag and the background together, so a grey field is one the user can't
// type in.
void editavel(ui::Edit* e, bool sim) {
    e->setReadOnly(!sim);
    e->setColor(sim ? kJanela : kFundo);
}

// Dereferences the global without a test, so it may be called only while the write-off window
// exists.
TF_Recebimento_Titulo& baixa() { return *F_Recebimento_Titulo; }

}  // namespace

// Slices by fixed position, counted after the separators are gone. For
// "237123450180001235123456789012" the bank is "237", the agency "1234", the cheque "000123" and
// the account "678901". A code that is too short raises no error: mid() past the end gives an
// empty string, so the missing parts come out empty.
Cmc7 LeCmc7(const QString& texto) {
    Cmc7 c;
    c.codigo = RemoveCaracteresEspeciais(texto).trimmed();
    c.banco = c.codigo.mid(0, 3);
    c.agencia = c.codigo.mid(3, 4);
    c.cheque = c.codigo.mid(11, 6);
    c.conta = c.codigo.mid(23, 6);
    return c;
}

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Recebimento_Titulo_Cheque_Detalhe") {
    setCaption("Detalhe Recebimento Cheque");
    F_Recebimento_Titulo_Cheque_Detalhe = this;
    // Without a write-off window the fields are still created but stay unbound.
    db::DataSource* ds = F_Recebimento_Titulo ? F_Recebimento_Titulo->DS_Cheque_Pre : nullptr;
    const auto campo = [&](QHBoxLayout* l, const QString& rotulo, const QString& nome, const char* f) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, nome));
        if (ds) e->bind(ds, f);
        return e;
    };
    QHBoxLayout* l = ui::addRow(Corpo);
    DBEdit1 = campo(l, "Banco", "DBEdit1", "CODIGO_BANCO");
    b_banco = new ui::SpeedButton(this, "b_banco", "...");
    l->addWidget(b_banco);
    Label_Banco = new ui::Label(this, "Label_Banco");
    l->addWidget(Label_Banco, 1);
    DBEdit7 = campo(l, QString::fromUtf8("Agência"), "DBEdit7", "CODIGO_AGENCIA");
    DBEdit2 = campo(l, "Conta", "DBEdit2", "NUMERO_CONTA");
    DBEdit3 = campo(l, "Cheque", "DBEdit3", "NUMERO_CHEQUE");
    l = ui::addRow(Corpo);
    DBEdit9 = campo(l, "Valor", "DBEdit9", "VALOR");
    DBEdit5 = campo(l, "Portador", "DBEdit5", "PORTADOR");
    DBEdit12 = campo(l, QString::fromUtf8("Espécie"), "DBEdit12", "CODIGO_ESPECIE");
    B_Especie = new ui::SpeedButton(this, "B_Especie", "...");
    l->addWidget(B_Especie);
    Label_Especie = new ui::Label(this, "Label_Especie");
    l->addWidget(Label_Especie, 1);
    l = ui::addRow(Corpo);
    DBEdit4 = campo(l, QString::fromUtf8("Código Barra"), "DBEdit4", "CODIGO_BARRA");
    B_CodigoBarra = new ui::SpeedButton(this, "B_CodigoBarra", "...");
    l->addWidget(B_CodigoBarra);
    DBDateEdit1 = ui::labelled(l, "Vencimento Original", new ui::DBDateEdit(this, "DBDateEdit1"));
    DBDateEdit2 = ui::labelled(l, "Vencimento", new ui::DBDateEdit(this, "DBDateEdit2"));
    if (ds) {
        DBDateEdit1->bind(ds, "VENCIMENTO_ORIGINAL");
        DBDateEdit2->bind(ds, "VENCIMENTO");
    }
    l = ui::addRow(Corpo);
    Label_CodigoCliente = ui::labelled(l, "Cliente", new ui::Label(this, "Label_CodigoCliente"));
    Label_Cliente = new ui::Label(this, "Label_Cliente");
    l->addWidget(Label_Cliente, 1);
    Label_TituloEmpenho = new ui::Label(this, "Label_TituloEmpenho", "Empenho");
    l->addWidget(Label_TituloEmpenho);
    Label_CodigoEmpenho = new ui::Label(this, "Label_CodigoEmpenho");
    l->addWidget(Label_CodigoEmpenho);
    Label_Empenho = new ui::Label(this, "Label_Empenho");
    l->addWidget(Label_Empenho, 1);
    ComLed1 = new ui::Label(this, "ComLed1");
    ComLed1->setToolTip("Leitor Desativado");
    l->addWidget(ComLed1);
    B_Porta = new ui::SpeedButton(this, "B_Porta", "Configurar");
    ToolBar1->layout()->addWidget(B_Porta);

    ComPort = std::make_unique<serial::SerialPort>();
    // Starting values only: ConfiguraLeitor replaces them with the station's row when the reader
    // type is "S", and B_PortaClick lets the user change them.
    serial::Configuracao& cfg = ComPort->configuracao;
    cfg.porta = "COM2";
    cfg.velocidade = 2400;
    cfg.bitsDados = 7;
    cfg.paridade = serial::Paridade::Nenhuma;
    cfg.bitsParada = serial::BitsParada::Um;
    cfg.fluxo = serial::ControleFluxo::Nenhum;
    ComPort->inicio = QString(QChar(0x02)) + "<";
    ComPort->fim = QString(":") + QChar(0x03);
    ComPort->onPacket = [this](const QString& p) { ui::guard(this, [&] { ComDataPacket1Packet(p); }); };
    ComPort->onConnectedChange = [this](bool ligado) {
        ComLed1->setToolTip(ligado ? "Leitor Ativado" : "Leitor Desativado");
    };

    DBEdit1->onExit = [this](QObject*) { BancoExit(); };
    DBEdit12->onExit = [this](QObject*) { EspecieExit(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBDateEdit1->onExit = [this](QObject*) { DBDateEdit1Exit(); };
    DBDateEdit2->onExit = [this](QObject*) { DBDateEdit2Exit(); };
    B_CodigoBarra->onClick = [this](QObject*) { B_CodigoBarraClick(); };
    b_banco->onClick = [this](QObject*) { b_bancoClick(); };
    B_Especie->onClick = [this](QObject*) { B_EspecieClick(); };
    B_Porta->onClick = [this](QObject*) { B_PortaClick(); };
    DBEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_banco->isEnabled()) b_bancoClick();
    };
    DBEdit12->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && B_Especie->isEnabled()) B_EspecieClick();
    };
    FirstTabField = DBEdit1;
    finishCreate();
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    // The port's callbacks capture this window and ComLed1, so the port is destroyed while the
    // labels still exist.
    ComPort.reset();
    // A later instance may have taken over the global, so it is cleared only when it still points
    // here.
    if (F_Recebimento_Titulo_Cheque_Detalhe == this) F_Recebimento_Titulo_Cheque_Detalhe = nullptr;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    Label_TituloEmpenho->setCaption(ValorConfiguracao("plano_contas_unificado").toInt() != 0
                                        ? QString::fromUtf8("Conta Contábil")
                                        : QString("Empenho"));
    db::Query& c = *MainTable;
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    TF_Recebimento_Titulo_Cheque* janela = F_Recebimento_Titulo_Cheque;
    // Prefills only a row being inserted from the list window with operacao "N"; an existing
    // cheque keeps its own client and account.
    if (janela && janela->operacao == "N" && c.state() == db::DataSetState::Insert) {
        c.fieldByName("CODIGO_CLIENTE").setValue(w.fieldByName("CODIGO_CLIENTE").value());
        c.fieldByName("CODIGO_EMPENHO").setValue(w.fieldByName("CODIGO_EMPENHO").value());
        c.fieldByName("NUMERO_COBRANCA").setValue(0);
        if (mostra_valor)
            c.fieldByName("VALOR").setValue(
                db::defaultDatabase()->connection().scalar("SELECT SUM(VALOR_LIQUIDO) FROM WORK_RECEBIMENTO").toDouble());
    }
    Label_CodigoCliente->setCaption(c.fieldByName("CODIGO_CLIENTE").asString());
    Label_Cliente->setCaption(
        BuscaValor("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", {}, c.fieldByName("CODIGO_CLIENTE").value()).toString());
    Label_CodigoEmpenho->setCaption(c.fieldByName("CODIGO_EMPENHO").asString());
    Label_Empenho->setCaption(
        BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", {}, c.fieldByName("CODIGO_EMPENHO").value()).toString());
    if (janela) {
        // A write-off of two or more titles takes a single cheque. With 1 title, or with 3 titles
        // and no cheque yet, adding stays enabled. With 3 titles and 1 cheque, a pending insert is
        // cancelled and the window closes, while an existing cheque can still be viewed but B_Novo
        // is disabled.
        if (w.recordCount() < 2 || baixa().v_total_cheques_inserido < 1) {
            janela->SpeedButton1->setEnabled(true);
            B_Novo->setEnabled(true);
        } else if (c.state() == db::DataSetState::Insert) {
            c.cancel();
            janela->SpeedButton1->setEnabled(false);
            closeForm();
            // Returns before configuraLeitura, so the serial port isn't opened for a window that
            // is closing.
            return;
        } else {
            B_Novo->setEnabled(false);
        }
    }
    configuraLeitura();
    DBEdit4->setFocus();
}

// Chooses between hand typing and the reader. Without a reader the four cheque fields are open and
// the bar code is locked. With one it is the reverse: the four fields are filled from the code,
// and Tipo_Leitor decides whether the bar code field is open at once ("L") or only after
// B_CodigoBarra is pressed.
void TF_Recebimento_Titulo_Cheque_Detalhe::configuraLeitura() {
    utiliza_leitor_cheque = ValorConfiguracao("utiliza_leitor_cheque").toInt();
    try {
        const bool leitor = utiliza_leitor_cheque == 1;
        B_Porta->setVisible(leitor);
        ComLed1->setVisible(leitor);
        for (ui::DBEdit* e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3}) editavel(e, !leitor);
        b_banco->setEnabled(!leitor);
        if (!leitor) {
            editavel(DBEdit4, false);
            B_CodigoBarra->setEnabled(false);
            return;
        }
        // Must run before the two lines below, which read the Tipo_Leitor it loads. It catches its
        // own standard exceptions, so after a failed port opening with type "S" the code can still
        // be typed through B_CodigoBarra.
        ConfiguraLeitor();
        editavel(DBEdit4, Tipo_Leitor == "L");
        B_CodigoBarra->setEnabled(Tipo_Leitor != "L");
    } catch (const std::exception&) {
        // If setting up fails, the code field is left open so that the cheque can be entered by
        // typing its code.
        editavel(DBEdit4, true);
        B_CodigoBarra->setEnabled(false);
    }
}

// Loads the reader settings stored for the current company and workstation, and opens the port
// only for type "S". With no row, or with another type, the port is left as it was.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    try {
        auto q = std::make_unique<db::Query>();
        q->setSql("SELECT /*PRG #6018 */ * FROM korva_pcp.parametro_balanca\n"
                  " WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao");
        q->paramByName("codigo_empresa").setValue(EmpresaAtual().toInt());
        // The station name is compared in upper case, so the stored estacao has to be in upper
        // case to match.
        q->paramByName("estacao").setValue(NomeEstacao().toUpper());
        q->open();
        Tipo_Leitor = q->isEmpty() ? QString() : q->fieldByName("TIPO_LEITOR").asString();
        if (q->isEmpty() || Tipo_Leitor != "S") return;
        // FormShow can run again with the port still open from the previous time, so it is closed
        // before new settings go in.
        if (ComPort->connected()) ComPort->close();
        serial::Configuracao& cfg = ComPort->configuracao;
        cfg.porta = q->fieldByName("porta_leitor").asString();
        serial::aplicaParametros(cfg, int(q->fieldByName("bits_segundos_leitor").asInteger()),
                                 int(q->fieldByName("bits_dados_leitor").asInteger()),
                                 q->fieldByName("Bits_Parada_leitor").asFloat(), q->fieldByName("Paridade_leitor").asString(),
                                 q->fieldByName("Controle_Fluxo_leitor").asString());
        ComPort->open();
    } catch (const std::exception&) {
        ui::showMessage(QString::fromUtf8("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                          "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
                        ui::MessageKind::Error);
    }
}

// A packet belongs to the cheque on show; one that arrives while another window is in front is dropped.
void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QString& pacote) {
    // TrataCodigo dereferences MainTable, so a packet that arrives with no table attached has to
    // stop here.
    if (!isVisible() || !MainTable) return;
    QWidget* ativa = QApplication::activeModalWidget();
    // With no modal window at all, ativa is null and the packet is accepted.
    if (ativa && ativa != this) return;
    TrataCodigo(pacote);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::TrataCodigo(const QString& texto) {
    try {
        db::Query& c = *MainTable;
        // Fields can be written only in an editing state; a row already in Insert must stay there,
        // because DBEdit4Exit and DBDateEdit1Exit test for that state.
        if (c.state() == db::DataSetState::Browse) c.edit();
        const Cmc7 l = LeCmc7(texto);
        c.fieldByName("CODIGO_BANCO").setValue(l.banco);
        // Looks the name up from the field just written, so it has to follow the assignment of
        // CODIGO_BANCO.
        BancoExit();
        c.fieldByName("CODIGO_AGENCIA").setValue(l.agencia);
        c.fieldByName("NUMERO_CHEQUE").setValue(l.cheque);
        c.fieldByName("NUMERO_CONTA").setValue(l.conta);
        // Stores the cleaned code, not the raw packet, so the length check in DBEdit4Exit counts
        // no separators.
        c.fieldByName("CODIGO_BARRA").setValue(l.codigo);
        if (DBDateEdit1->isEnabled()) DBDateEdit1->setFocus();
    } catch (const std::exception&) {
        ui::showMessage("Erro na leitura do cheque!", ui::MessageKind::Error);
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit() {
    db::Query& c = *MainTable;
    if (utiliza_leitor_cheque == 1 && !DBEdit4->isReadOnly()) {
        // Pushes the typed text into the field first; otherwise TrataCodigo would slice the
        // previous value.
        DBEdit4->updateRecord();
        TrataCodigo(c.fieldByName("CODIGO_BARRA").asString());
    }
    const QString codigo = c.fieldByName("CODIGO_BARRA").asString();
    // Only a new row is checked. An empty code passes, so a cheque can be entered without one,
    // while 29 or 31 characters send the user back to the field.
    if (c.state() == db::DataSetState::Insert && !codigo.isEmpty() && codigo.size() != 30) {
        ui::showMessage(QString::fromUtf8("Quantidade de caracteres inválida para o código de barras !"),
                        ui::MessageKind::Error);
        DBEdit4->setFocus();
        throw ui::Abort();
    }
    // The button is enabled only in the mode where the field starts locked, so this locks it again
    // after one typed code. With type "L" the button is disabled and the field stays open.
    if (B_CodigoBarra->isEnabled()) editavel(DBEdit4, false);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick() {
    editavel(DBEdit4, true);
    DBEdit4->setFocus();
}

// Checks the original due date of a new cheque and copies it to the due date. Existing cheques are
// left alone, so editing one doesn't overwrite a due date that was changed later.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit() {
    db::Query& c = *MainTable;
    if (c.state() != db::DataSetState::Insert) return;
    DBDateEdit1->updateRecord();
    const QDate d = DBDateEdit1->date();
    // Compares with the database server's date, not the workstation's. Today itself is accepted
    // and an empty date is not checked.
    if (d.isValid() && d < db::serverToday()) {
        ui::showMessage(QString::fromUtf8("Data de vencimento não pode ser menor que a data atual!"), ui::MessageKind::Error);
        DBDateEdit1->setFocus();
        throw ui::Abort();
    }
    // Runs on each accepted exit, so going through this field again replaces a due date already
    // typed in DBDateEdit2.
    c.fieldByName("VENCIMENTO").setValue(c.fieldByName("VENCIMENTO_ORIGINAL").value());
}

// Applies the same limit to the due date, but in any table state, so it covers existing cheques
// too.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit() {
    const QDate d = DBDateEdit2->date();
    if (d.isValid() && d < db::serverToday()) {
        ui::showMessage(QString::fromUtf8("Data de vencimento não pode ser menor que a data atual!"), ui::MessageKind::Error);
        DBDateEdit2->setFocus();
        throw ui::Abort();
    }
}

// Looks the code up as an integer, so "001" from a scanned code finds bank 1. The label is
// refreshed in any state, but the BANCO field is written only outside Browse, where assignments
// are allowed.
void TF_Recebimento_Titulo_Cheque_Detalhe::BancoExit() {
    db::Query& c = *MainTable;
    const QVariant nome = BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, c.fieldByName("CODIGO_BANCO").asInteger());
    if (c.state() != db::DataSetState::Browse) c.fieldByName("BANCO").setValue(nome);
    Label_Banco->setCaption(nome.toString());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::EspecieExit() {
    db::Query& c = *MainTable;
    const QVariant d = BuscaValor("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", {}, c.fieldByName("CODIGO_ESPECIE").value());
    if (c.state() != db::DataSetState::Browse) c.fieldByName("DESCRICAO_ESPECIE").setValue(d);
    Label_Especie->setCaption(d.toString());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick() {
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql("SELECT nome \"Banco\", codigo_banco \"Código\" FROM KORVA_FIN.BANCO WHERE UPPER(nome) LIKE :WordSearch ORDER BY 1");
    // Result columns count from 1: the second one here is the code, which is what CODIGO_BANCO
    // takes.
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant banco = dlg.Open();
    // A dialog closed without a choice returns no value, and the current bank is kept.
    if (banco.isNull() || !banco.isValid()) return;
    MainTable->fieldByName("CODIGO_BANCO").setValue(banco);
    BancoExit();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick() {
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql(QString::fromUtf8("SELECT descricao \"Descrição\", Codigo_especie \"Código\" FROM KORVA_FIN.ESPECIE_TITULO ORDER BY 1"));
    dlg.ResultField = 2;
    const QVariant especie = dlg.Open();
    if (especie.isNull() || !especie.isValid()) return;
    MainTable->fieldByName("CODIGO_ESPECIE").setValue(especie);
    EspecieExit();
}

// Frees the port before the settings dialog and reopens it afterwards, unless the dialog has
// already left it connected.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick() {
    try {
        if (ComPort->connected()) ComPort->close();
        ComPort->setupDialog();
        if (!ComPort->connected()) ComPort->open();
    } catch (const std::exception&) {
        // The reader stays as it is; typing the code stays possible.
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick() {
    TF_DetailGrid2::B_GravaClick();
    Label_Cliente->setCaption({});
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    Label_Cliente->setCaption({});
    // FormShow tests this value to decide whether to prefill the client, the account and the
    // amount.
    if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->operacao = "N";
}
