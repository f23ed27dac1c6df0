/*
 * Prints the financial papers of a cattle settlement: promissory note, rural promissory note with
 * an optional purchase contract, and receipt, plus a separate receipt for advances. The window
 * takes the chosen paper and issuer, linhas() reads the payment lines as maps, and documento()
 * lays out two copies on a page and fills them while the report walks those maps. Preview and
 * print both go through documento(). The flags situacao_ and proprietarioOrdem_ pick the query and
 * the choices offered, so they must be settled before the window shows. The running total valor is
 * shared by documento() and its print callback.
 */
#include "cattle/calculation/documentos_financeiros.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "cattle/orders/portas_faturamento.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/pesquisa_global5.h"
#include "framework/preview.h"
#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/dbroutines/routines.h"
#include "platform/report/band_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace calculo {

namespace {

// Gives the helpers and queries below the default database's connection. The pointer is followed
// without a test, so the default database has to exist before a document is built.
db::Connection& base() { return db::defaultDatabase()->connection(); }

// Query results carry dates as day numbers, so each date column passes through here. A null
// becomes an invalid QDate, which the formatting functions below turn into empty text instead of a
// false date.
QDate dataDe(const QVariant& v) { return v.isNull() ? QDate() : db::fromJulian(v.toDouble()).date(); }

// Two decimals are forced, and the second section of the pattern puts the minus sign directly
// before a negative amount.
QString dinheiro(double v) { return db::formatFloat(QStringLiteral("#,0.00;-#,0.00"), v); }

// Upper case and parentheses belong to the result, so callers place it straight after the figure
// and add just the space between them.
QString emPalavras(double v) { return QStringLiteral("(") + dbroutines::valorPorExtenso(v).toUpper() + QStringLiteral(")"); }

// The payee's number: the property's CNPJ, else the entity's digits written as a CPF or a CNPJ.
QString cpfCnpj(const QVariant& propriedade, const QVariant& entidade) {
    // A property number wins and is returned as it was typed, without reformatting. The digits of
    // the entity are looked at when the property has none.
    if (!propriedade.toString().trimmed().isEmpty()) return propriedade.toString().trimmed();
    const QString d = SomenteNumeros(entidade.toString());
    if (d.isEmpty()) return {};
    // Up to 11 digits are taken as a CPF. Zeros are put back on the left first, because a number
    // stored without them would shift the groups: 1234567890 becomes 01234567890 and prints as
    // 012.345.678-90.
    if (d.length() <= 11) {
        const QString c = d.rightJustified(11, QLatin1Char('0'));
        return c.mid(0, 3) + '.' + c.mid(3, 3) + '.' + c.mid(6, 3) + '-' + c.mid(9, 2);
    }
    // From 12 digits on the number is a CNPJ, and its punctuation is left to the database
    // function, at the cost of one query per call.
    return base().scalar("SELECT KORVA.FORMATA_CNPJ(:C) FROM DUAL", {{"C", d}}).toString();
}

// The company's and the producer's numbers where the plant's country writes them "00000000-0": at least nine
// digits, the last one after the dash; a text without digits is shown as it stands.
QString numeroEspanhol(const QVariant& v) {
    const QString d = SomenteNumeros(v.toString());
    if (d.isEmpty()) return v.toString();
    // The zeros in the pattern pad short numbers, so 1234567 prints as 00123456-7. The digits
    // travel as a double, which holds whole numbers exactly up to 15 digits.
    return db::formatFloat(QStringLiteral("00000000-0;0"), d.toDouble());
}

report::FontSpec fonte(double pt, bool negrito = false, bool italico = false) {
    report::FontSpec f;
    f.sizePt = pt;
    f.bold = negrito;
    f.italic = italico;
    return f;
}

}  // namespace

// Spells a day of the month for the "Aos ..." sentence of the notes. Both lists start at day 1, so
// entry dia - 1 is read.
QString DiaExtenso(int dia, bool espanhol) {
    static const QStringList pt = {"Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Onze",
                                   "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove",
                                   "Vinte", "Vinte e Um", "Vinte e Dois", "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco",
                                   "Vinte e Seis", "Vinte e Sete", "Vinte e Oito", "Vinte e Nove", "Trinta", "Trinta e Um"};
    static const QStringList es = {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve", "Diez", "Once",
                                   "Doce", "Trece", "Catorce", "Quince", "Dieciséis", "Diecisiete", "Dieciocho", "Diecinueve",
                                   "Veinte", "Veintiuno", "Veintidós", "Veintitrés", "Veinticuatro", "Veinticinco",
                                   "Veintiséis", "Veintisiete", "Veintiocho", "Veintinueve", "Treinta", "Treinta y uno"};
    const QStringList& lista = espanhol ? es : pt;
    // The range test comes before the index. A line without a due date arrives here as day 0 and
    // gives empty text instead of reading outside the list.
    return dia >= 1 && dia <= 31 ? lista[dia - 1] : QString();
}

// Writes the month and year part of a date in capitals. dataPorExtenso() puts the day in front of
// it, and the notes also use it alone after the day in words.
QString mesAnoPorExtenso(const QDate& d, bool espanhol) {
    // An invalid date has month 0, which would index the Spanish list at -1, so it has to leave
    // here.
    if (!d.isValid()) return {};
    static const QStringList es = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                   "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Names are padded to the longest one of their language, 9 letters for FEVEREIRO and 10 for
    // SEPTIEMBRE, so the text after the month starts at the same character. MAIO gets five spaces
    // before " de ". The padding is part of the returned text.
    const QString mes = espanhol ? es[d.month() - 1].leftJustified(10) : MesExtenso(d.month()).toUpper().leftJustified(9);
    return mes + QStringLiteral(" de ") + QString::number(d.year());
}

QString dataPorExtenso(const QDate& d, bool espanhol) {
    if (!d.isValid()) return {};
    // The day keeps its leading zero, so the fifth prints as "05 de ...". The test above is needed
    // because the day would otherwise be empty while the " de " still printed.
    return d.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + mesAnoPorExtenso(d, espanhol);
}

// Chooses the receipt phrase saying whether the payment settles the whole net total, a part of it
// or its balance. q is the number of payment forms, VL the settlement's net value, VN the note's
// value, and total the sum of the lines printed so far, the current one included. With VL 1000 and
// two lines of 600 and 400, the first has total 600 and reads "parcial", the second has total 1000
// and reads "saldo".
QString referenciaRecibo(bool primeiraVia, int q, double VL, double VN, double total, const QString& doc,
                         const QString& nota, const QString& emissao, bool espanhol) {
    // The tail names the note and its issue date. The Spanish phrases already contain "factura",
    // so the document word is left out for them.
    const QString fim = (espanhol ? QString() : doc + QLatin1Char(' ')) + nota + QStringLiteral(" de ") + emissao;
    struct Textos {
        QString total, parcial, saldo;
    };
    // The Spanish texts as the plant's layouts have them, spaces included.
    const Textos t = !espanhol ? Textos{QStringLiteral("total líquido da "), QStringLiteral("parcial do total líquido da "),
                                        QStringLiteral("saldo do total líquido da ")}
                     : primeiraVia ? Textos{QStringLiteral("total liquido de la factura  "),
                                            QStringLiteral("parcial do total líquido de la factura   "),
                                            QStringLiteral("saldo do total líquido de la factura  ")}
                                   : Textos{QStringLiteral("total líquido de la factura  "),
                                            QStringLiteral("parcial do total líquido de la factura  "),
                                            QStringLiteral("saldo do total líquido de la factura  ")};
    // Values within half a cent count as equal. The total is a sum of doubles, and an exact
    // comparison could miss a balance that is right to the cent.
    const auto igual = [](double a, double b) { return qAbs(a - b) < 0.005; };
    // The two copies follow different tests. With one payment form the first copy accepts a match
    // with VL or VN, the second with VL alone. With several forms and a total above VL, say
    // 1000.50 against 1000, the first copy reads "saldo" and the second "parcial".
    if (primeiraVia) {
        if (q == 1 && (igual(VL, total) || igual(VN, total))) return t.total + fim;
        if (q > 1 && VL > total && !igual(VL, total)) return t.parcial + fim;
        // Reached with several forms once the total has come up to VL or passed it, so this line
        // closes the debt.
        if (q > 1) return t.saldo + fim;
        // A single form that matches neither value gets no phrase, and so does a count of 0. The
        // caller then prints just its own lead-in.
        return {};
    }
    if (q == 1 && igual(VL, total)) return t.total + fim;
    if (q > 1 && !igual(VL, total)) return t.parcial + fim;
    if (q > 1) return t.saldo + fim;
    return {};
}

// Builds the receipt of one advance from a single query. The texts are fixed while the band is
// laid out, so it needs neither a pipeline nor a beforePrint step as documento() does.
report::Document reciboAdiantamento(double idAdiantamento) {
    // The advance, the order's company and its rancher with the order's farm.
    const db::ResultSet rs = base().select(
        "SELECT A.VALOR, NVL(O.DATA_EMISSAO, A.DATA_PAGAMENTO), E.RAZAO_SOCIAL, E.CIDADE, "
        "TRIM(E.ENDERECO || ' ' || E.NUMERO), E.INSCRICAO_ESTADUAL, NVL(E.FAX, E.TELEFONE), E.CGC, "
        "P.NOME, P.RG_INSCRICAO, NVL(CI.UF, P.UF), PR.DESCRICAO, NVL(CI.NOME, CI.DESCRICAO), P.CPF_CNPJ "
        "FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO A JOIN KORVA_PEC.ORDEM_COMPRA_GADO O "
        "ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
        "LEFT JOIN KORVA_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
        "WHERE A.ID_ADIANTAMENTO_COMPRA_GADO = :A",
        {{"A", idAdiantamento}});
    // The order and its company are inner joins, so a missing one ends here as well as an unknown
    // advance. The rancher, farm and city are outer joins and merely leave blanks in the text.
    if (rs.rows.isEmpty()) throw std::runtime_error("Adiantamento não localizado.");
    const auto& r = rs.rows[0];
    // Columns are read by position, so a change in the order of the SELECT list must be followed
    // by every t(n) below.
    auto t = [&](int i) { return r[i].toString(); };
    const double valorAdiantamento = r[0].toDouble();
    report::BandReport rel(QStringLiteral("TF_RAdiantamentoRecibo"));
    rel.documentTitle = QStringLiteral("Recibo de Adiantamento");
    report::Band& d = rel.detail();
    d.height = 280;
    // The logo may be absent. The result is loaded once for both copies and tested before each
    // image is added.
    const std::optional<QImage> logo = LogotipoEmpresa();
    // The same receipt is placed twice in the 280 high band, at offsets 0 and 140. The copy number
    // is appended to the element names to keep them distinct.
    for (int via = 0; via < 2; ++via) {
        const double y = via * 140;
        const QString s = QString::number(via + 1);
        if (logo) d.addImage("Logo" + s, 10, y + 2, 30, 15, *logo);
        d.addLabel("Titulo" + s, 60, y + 2, 100, 8, QStringLiteral("Recibo")).font = fonte(14, true);
        d.addLabel("Via" + s, 175, y + 2, 25, 6, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"));
        d.addLabel("Recebido" + s, 120, y + 12, 30, 6, QStringLiteral("Valor Recebido"));
        d.addLabel("Valor" + s, 150, y + 12, 50, 8, QStringLiteral("R$ ") + dinheiro(valorAdiantamento)).font = fonte(12, true);
        d.addLabel("Empresa" + s, 45, y + 18, 150, 5, QStringLiteral("Empresa: ") + t(2));
        d.addLabel("Cabec" + s, 45, y + 23, 155, 5, QStringLiteral("Filial: ") + t(4) + QStringLiteral("  Inscr. Est. ") + t(5));
        d.addLabel("Cabec2" + s, 45, y + 28, 155, 5, QStringLiteral("Fone/Fax ") + t(6) + QStringLiteral("  CNPJ ") + t(7));
        d.addMemo("Texto" + s, 10, y + 35, 190, 32,
                  QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") + t(2) +
                      QStringLiteral(" a importância líquida de R$ ") + dinheiro(valorAdiantamento) + QStringLiteral(" ") +
                      emPalavras(valorAdiantamento) +
                      QStringLiteral(" referente ao pagamento de: adiantamento para compras futuras relativo ao negócio de "
                                     "compra de gado de ") +
                      t(8) + QStringLiteral(" I.E. Nº ") + t(9) + QStringLiteral(" UF ") + t(10) +
                      QStringLiteral(" Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
                                     "nada mais tendo a receber."))
            .wordWrap = true;
        // Column 1 is the order's issue date, or the advance's payment date when the order has
        // none. The place is the company's city, not the rancher's.
        d.addLabel("Local" + s, 110, y + 70, 90, 6, t(3) + QStringLiteral(", ") + dataPorExtenso(dataDe(r[1])));
        d.addLine("Assinatura" + s, 110, y + 92, 90);
        d.addLabel("RotAssinatura" + s, 110, y + 94, 90, 5, QStringLiteral("Assinatura")).align = report::Align::Center;
        d.addLabel("Nome" + s, 10, y + 100, 190, 5, QStringLiteral("Nome: ") + t(8));
        d.addLabel("Endereco" + s, 10, y + 106, 190, 5, QStringLiteral("Endereço: ") + t(11));
        d.addLabel("Cidade" + s, 10, y + 112, 190, 5, QStringLiteral("Cidade: ") + t(12));
        d.addLabel("CpfCnpj" + s, 10, y + 118, 190, 5, QStringLiteral("CPF/CNPJ: ") + t(13));
        if (via == 1) d.addLabel("Copia", 60, y + 40, 100, 30, QStringLiteral("Cópia")).font = fonte(72, true, true);
    }
    return rel.run();
}

// Connects this code to the windows that start it, through two callbacks they own. It has to run
// before those windows call them, since nothing else here assigns either one.
void registraReciboAdiantamento() {
    faturamento::reciboAdiantamento = [](QWidget* dono, double idAdiantamento) {
        // The preview is a local object, so its lifetime ends with the call. The inner
        // reciboAdiantamento is the function above that builds the document, not the callback
        // being assigned.
        TF_Preview preview(dono);
        preview.Execute(reciboAdiantamento(idAdiantamento));
    };
    TF_FaturamentoDetalhe::AbreDocumentosFinanceiros = [](TF_FaturamentoDetalhe& documento) {
        // The settlement and company are read at the moment of opening, so the window works on the
        // record current in Q_Acerto. It keeps copies of both numbers and does not follow a later
        // move to another row.
        TF_RFaturamentoEntrada janela(&documento, documento.Q_Acerto->fieldByName("ID_ACERTO").asFloat(),
                                      documento.empresaAtual());
        janela.showModal();
    };
}

}  // namespace calculo

using namespace calculo;

// Serves the settlement window and the situation flow with one constructor. situacao selects the
// form name, and its opposite decides whether an invalid issuer number is reset to 0.
TF_RFaturamentoEntrada::TF_RFaturamentoEntrada(QWidget* owner, double idAcerto, double codigoEmpresa, bool situacao)
    : TF_RFaturamentoEntrada(owner, situacao ? "F_RFaturamentoEntradaSituacao" : "F_RFaturamentoEntrada", idAcerto,
                             codigoEmpresa, situacao, !situacao) {
    // situacao_ alone cannot tell this flow from the price-list window, which sets it too. This
    // second flag is what leads linhas() to the lines payable to the order's owner.
    proprietarioOrdem_ = situacao;
}

// Shares the restrictions of the situation flow by passing true for it, but does not set
// proprietarioOrdem_. That difference sends linhas() to linhasCalculo(), and an invalid issuer
// number is left in the field.
TF_RCalculoFaturamentoEntrada::TF_RCalculoFaturamentoEntrada(QWidget* owner, double idAcerto, double codigoEmpresa)
    : TF_RFaturamentoEntrada(owner, "F_RCalculoFaturamentoEntrada", idAcerto, codigoEmpresa, true, false) {}

// Builds the controls in code and hooks their events. The queries wait until FormShow(), when the
// window opens.
TF_RFaturamentoEntrada::TF_RFaturamentoEntrada(QWidget* owner, const QString& nome, double idAcerto, double codigoEmpresa,
                                               bool situacao, bool limpaEmitenteInvalido)
    : TF_Print_Form5(owner, nome),
      idAcerto_(idAcerto),
      codigoEmpresa_(codigoEmpresa),
      situacao_(situacao),
      limpaEmitente_(limpaEmitenteInvalido) {
    setCaption("Imprime Documentos Financeiros");
    auto* grupo = new ui::GroupBox(this, "GroupBox1", "Documento");
    auto* linhasGrupo = new QVBoxLayout(grupo);
    RadioButton1 = new QRadioButton(QStringLiteral("Nota Promissória"), grupo);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QStringLiteral("Nota Promissória Rural"), grupo);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton3 = new QRadioButton(QStringLiteral("Recibo"), grupo);
    RadioButton3->setObjectName("RadioButton3");
    // The three buttons share one parent, so Qt keeps them exclusive: checking one clears the
    // others. Later code can therefore test two of them and treat the rest as the third.
    RadioButton1->setChecked(true);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) {
        linhasGrupo->addWidget(r);
        // clicked answers the user and not setChecked(), so code that changes the choice has to
        // call HabilitaBotao() itself, as FormShow() does. The guard wraps the call because it
        // queries the database and may throw.
        connect(r, &QRadioButton::clicked, this, [this] { ui::guard(this, [this] { HabilitaBotao(); }); });
    }
    cbContrato = new ui::CheckBox(grupo, "cbContrato", "Gerar N.P.R. com Contrato");
    linhasGrupo->addWidget(cbContrato);
    auto* emitente = new QWidget(this);
    auto* linha = new QHBoxLayout(emitente);
    Label1 = new ui::Label(emitente, "Label1", "Emitente");
    NumEdit1 = new ui::NumericEdit(emitente, "NumEdit1", "TNumEdit");
    // The issuer is an entity code, so the field takes whole numbers, and 0 means that no issuer
    // was chosen.
    NumEdit1->decimalPlaces = 0;
    NumEdit1->setDisplayFormat(QStringLiteral("0"));
    SpeedButton2 = new ui::SpeedButton(emitente, "SpeedButton2", "...", "Pesquisa Emitente");
    Label2 = new ui::Label(emitente, "Label2");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, NumEdit1, SpeedButton2, Label2}) linha->addWidget(w);
    // Leaving the field, picking from the search and loading the default issuer all end in
    // NumEdit1Exit(), the one place that fills emitente_.
    NumEdit1->onExit = [this](QObject*) { NumEdit1Exit(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    NumEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton2Click();
    };
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    // Both blocks go in just before the last item of the inherited layout, which stays at the
    // bottom. With 3 items the group takes index 2, the count becomes 4, and the issuer row takes
    // index 3, below the group.
    corpo->insertWidget(corpo->count() - 1, grupo);
    corpo->insertWidget(corpo->count() - 1, emitente);
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

// Resets the window each time it is shown. The inherited step runs first, then the warnings, then
// the initial choice of paper.
void TF_RFaturamentoEntrada::FormShow() {
    TF_Print_Form5::FormShow();
    // The settlement's own window checks the company's parameters as it opens and goes on; the situation and
    // price-list flows do not.
    if (!situacao_) {
        // The answer is ignored here because this call just warns. B_VisualizaClick() and
        // B_ImprimeClick() ask again and stop when it is false.
        GrupoIcmsConfigurado();
        const db::ResultSet t = base().select(
            "SELECT NVL(O.COMPRA_TRANSFERENCIA, 0), NVL(P.NATUREZA_TRANSF_FORA_UF, 0) FROM KORVA_PEC.ACERTO A "
            "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
            "LEFT JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = :E WHERE A.ID_ACERTO = :A /*PRG# 3416*/",
            {{"E", codigoEmpresa_}, {"A", idAcerto_}});
        // The warning is for a transfer purchase, flag 1, whose company has no operation nature
        // for it. The outer join and NVL turn a company without a parameter row into 0, so it is
        // warned as well.
        if (!t.rows.isEmpty() && t.rows[0][0].toInt() == 1 && t.rows[0][1].toDouble() == 0)
            ui::showMessage(QStringLiteral("Atenção! Parametrizar a natureza operação de transferência!"));
    }
    valor = 0;
    // The plain note is the one paper that stays available in all flows, so it is selected before
    // the other two may be disabled.
    RadioButton1->setChecked(true);
    // The situation flow prints the promissory note only.
    RadioButton2->setEnabled(!situacao_);
    RadioButton3->setEnabled(!situacao_);
    // Needed because the setChecked() above does not emit clicked. Without it the issuer fields
    // and the default issuer would not match the selected button.
    HabilitaBotao();
}

// Tells whether the company has an ICMS group, and shows the message itself when it has not, so
// callers just test the result.
bool TF_RFaturamentoEntrada::GrupoIcmsConfigurado() {
    const QVariant grupo = base().scalar(
        "SELECT SEQUENCIAL_GRUPO_ICMS FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E /*PRG# 3416*/", {{"E", codigoEmpresa_}});
    // Both null and 0 count as not configured.
    if (!grupo.isNull() && grupo.toDouble() != 0) return true;
    ui::showMessage(QStringLiteral("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa") +
                        QString::number(qint64(codigoEmpresa_)) +
                        QStringLiteral(".\rPara continuar faça a parametrização necessária."),
                    ui::MessageKind::Warning, QStringLiteral("Atenção"));
    return false;
}

// Reads the installation's country from the general configuration, with null taken as 0. It is
// queried again on each call, and callers compare it with kPaisEspanhol to choose the Spanish
// texts and number formats.
int TF_RFaturamentoEntrada::pais() {
    return base().scalar("SELECT NVL(CODIGO_PAIS_EMPRESA, 0) FROM KORVA.CONFIG_KORVA").toInt();
}

// Brings the window in line with the chosen paper: the issuer fields belong to the plain note and
// the contract option to the rural one.
void TF_RFaturamentoEntrada::HabilitaBotao() {
    const bool promissoria = RadioButton1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, NumEdit1, SpeedButton2, Label2}) w->setVisible(promissoria);
    const int modelo = base()
                           .scalar("SELECT NVL(MODELO_NPR, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                   {{"E", codigoEmpresa_}})
                           .toInt();
    // The tick is cleared on each change of paper, even when the box will be hidden.
    // documentoModelo2() reads the box without checking its visibility, so an old tick would still
    // add the contract page.
    cbContrato->setChecked(false);
    // The contract is offered for model 1 alone, while documento() uses the second layout for any
    // model other than 0. Another nonzero model therefore prints the notes without a contract.
    cbContrato->setVisible(RadioButton2->isChecked() && modelo == 1);
    if (promissoria) {
        const QVariant padrao = base().scalar("SELECT EMITENTE_DEFAULT FROM KORVA.CONFIG_KORVA");
        // With a default configured, each return to the plain note puts it back in place of a
        // number typed earlier. Without one, the typed number and its data stay.
        if (!padrao.isNull() && padrao.toDouble() != 0) {
            NumEdit1->setValue(padrao.toDouble());
            // Setting the number does not load the person's data in this code, so the lookup is
            // called explicitly. The note prints from emitente_, not from the field.
            NumEdit1Exit();
        }
    }
}

void TF_RFaturamentoEntrada::SpeedButton2Click() {
    // The employees who may sign the note.
    TF_PesquisaGlobal5 dlg(this);
    const QVariant v = dlg.Open(
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ FROM KORVA_VEN.ENTIDADE "
        "E, "
        "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
        "AND "
        "T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 7 /*PRG# 3416*/",
        1, 2, 2, pgWordSearch);
    // A search closed without a choice leaves the current number and the loaded issuer as they
    // were.
    if (v.isNull() || !v.isValid()) return;
    NumEdit1->setValue(v.toDouble());
    NumEdit1Exit();
}

// Looks up the typed entity code and keeps the name, number and address that the plain note prints
// as its issuer.
void TF_RFaturamentoEntrada::NumEdit1Exit() {
    // The old data goes before the lookup, so a number that is not found cannot leave the previous
    // person on the note.
    emitente_.clear();
    Label2->setText(QString());
    const double codigo = NumEdit1->value();
    // 0 is accepted without a message. The note then prints the issuer captions with nothing after
    // them.
    if (codigo == 0) return;
    const db::ResultSet rs = base().select(
        "SELECT E.NOME, E.CPF_CNPJ, TRIM(E.ENDERECO || ' ' || E.NUMERO), "
        "(SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
        "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 7) "
        "FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :C /*PRG# 3416*/",
        {{"C", codigo}});
    if (!rs.rows.isEmpty()) {
        emitente_ = {{"NOME", rs.rows[0][0]}, {"CPF_CNPJ", rs.rows[0][1]}, {"ENDERECO", rs.rows[0][2]}};
        // The subquery counts the entity's links to type 7, the same type the search lists. The
        // count is kept apart from the WHERE so that an entity of another type is still found, but
        // it goes on to the message below.
        if (rs.rows[0][3].toInt() > 0) {
            Label2->setText(rs.rows[0][0].toString());
            return;
        }
    }
    ui::showMessage(QStringLiteral("O Código selecionado não é um funcionário válido! "));
    // The settlement window sets the number back to 0, while the other flows leave it for
    // correction. Either way the focus returns to the field.
    if (limpaEmitente_) NumEdit1->setValue(0);
    NumEdit1->setFocus();
}

namespace {
// A payment line's first columns (id, due date, value, payable, note) as both kinds of lines print them.
QVariantMap linhaPagamento(const QVariantList& r) {
    // The caller's SELECT must begin with these five columns in this order. The date is converted
    // once and feeds four text forms of the due date.
    const QDate venc = dataDe(r[1]);
    QVariantMap m;
    m["ID_ACERTO_FORMA_PAGAMENTO"] = r[0];
    m["DATA"] = venc.toString(QStringLiteral("dd/MM/yyyy"));
    // The Portuguese forms are the default. linhas() writes over these two keys when the plant
    // prints in Spanish.
    m["Vencimento"] = dataPorExtenso(venc);
    m["Mes Ano Vencimento"] = mesAnoPorExtenso(venc);
    // An unknown due date gives empty text, which reads back as 0 in documento() and leaves the
    // day in words blank.
    m["Dia"] = venc.isValid() ? venc.toString(QStringLiteral("dd")) : QString();
    m["VALOR"] = r[2];
    m["SEQUENCIAL_TITULO_PAGAR"] = r[3];
    m["SEQUENCIAL_NOTA_ENTRADA"] = r[4];
    // The national symbol is the starting value. linhas() replaces it with the symbol of the
    // note's own index when there is one.
    m["SIFRAO"] = QStringLiteral("R$");
    return m;
}

// The note's and the payee's columns that follow (note number, net value, name, registration, state, city,
// address; the note's value and issue date).
void colunasNota(QVariantMap& m, const QVariantList& r) {
    const QStringList nomes = {"NOTA_ENTRADA", "VALOR_LIQUIDO", "NOME", "RG_INSCRICAO", "UF", "CIDADE", "ENDERECO"};
    // The names match columns 5 to 11 of the query in order. Columns 12 and 13 are the property's
    // and the entity's numbers, which callers combine by their own rule and store themselves.
    for (int i = 0; i < nomes.size(); ++i) m[nomes[i]] = r[5 + i];
    m["VALOR NOTA ENTRADA"] = r[14];
    // This date is stored as a QDate, unlike the text dates of linhaPagamento(), and the receipt
    // formats it when it prints.
    m["EMISSAO NOTA ENTRADA"] = dataDe(r[15]);
}
}  // namespace

// The situation flow's lines: each payment form of the settlement in situation 'R', with or without its
// payable, payable to the order's owner as registered; the heads are the carcasses weighed in the order's lots,
// and the issue date is today.
QList<QVariantMap> TF_RFaturamentoEntrada::linhasSituacao() {
    // The first five columns follow linhaPagamento(), but the rest have their own layout without
    // the note's number and value. That is enough because this flow prints the plain note, which
    // does not use them.
    const db::ResultSet rs = base().select(
        "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.DATA, F.VALOR, F.SEQUENCIAL_TITULO_PAGAR, A.SEQUENCIAL_NOTA_ENTRADA, "
        "A.VALOR_LIQUIDO, E.NOME, E.RG_INSCRICAO, E.UF, E.CIDADE, TRIM(E.ENDERECO || ' ' || E.NUMERO), E.CPF_CNPJ, "
        "(SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM CP, KORVA_PEC.LOTE_ABATE L WHERE CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "AND L.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO), A.ID_ORDEM_COMPRA_GADO "
        "FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO "
        "JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
        "WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'R' ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO DESC /*PRG# 3424*/",
        {{"A", idAcerto_}});
    // Today comes from the database server, so the clock of the workstation does not decide the
    // issue date.
    const QString hoje = dataPorExtenso(dataDe(base().scalar("SELECT TRUNC(SYSDATE) FROM DUAL")));
    QList<QVariantMap> out;
    for (const auto& r : rs.rows) {
        QVariantMap m = linhaPagamento(r);
        m["VALOR_LIQUIDO"] = r[5];
        const QStringList nomes = {"NOME", "RG_INSCRICAO", "UF", "CIDADE", "ENDERECO", "CPF_CNPJ", "CABECAS", "ID_ORDEM_COMPRA_GADO"};
        // These names start at column 6, because column 5, the net value, was stored just above.
        for (int i = 0; i < nomes.size(); ++i) m[nomes[i]] = r[6 + i];
        m["Emissão"] = hoje;
        out.append(m);
    }
    return out;
}

// The price-list window's lines: each promissory-note line (situation 'R') once per note linked to the
// settlement that is not a complement, payable to that note's rancher (the settlement's when the note names
// no supplier), with the rancher's own city and address; issued today.
QList<QVariantMap> TF_RFaturamentoEntrada::linhasCalculo() {
    // Joining payment lines with notes multiplies them: 2 lines and 3 linked notes give 6 printed
    // pages. A settlement with no such note gives none, since the note joins are inner. NVL keeps
    // links whose type is null, which a bare comparison with 'C' would drop.
    const db::ResultSet rs = base().select(
        "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.DATA, F.VALOR, F.SEQUENCIAL_TITULO_PAGAR, NE.SEQUENCIAL_NOTA_ENTRADA, "
        "NE.NUMERO_NOTA, A.VALOR_LIQUIDO, E.NOME, PR.INSCRICAO_PRODUTOR, CI.UF, E.CIDADE, "
        "TRIM(E.ENDERECO || ' ' || E.NUMERO), PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ, NE.TOTAL_PRODUTOS, NE.DATA_EMISSAO, "
        "(SELECT SUM(I.QUANTIDADE) FROM KORVA_PEC.ITEM_ESPECIE_NOTA I "
        "WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) "
        "FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO "
        "JOIN KORVA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO AND NVL(AN.TIPO_NOTA, ' ') <> 'C' "
        "JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA "
        "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON (FO.ID_ENTIDADE IS NOT NULL AND E.ID_ENTIDADE = FO.ID_ENTIDADE) OR "
        "(FO.ID_ENTIDADE IS NULL AND E.CODIGO_ENTIDADE = A.CODIGO_ENTIDADE) "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE "
        "WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'R' "
        "ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO DESC, AN.ID_ACERTO_NOTA_FISCAL /*PRG# 3416*/",
        {{"A", idAcerto_}});
    const QString hoje = dataPorExtenso(dataDe(base().scalar("SELECT TRUNC(SYSDATE) FROM DUAL")));
    QList<QVariantMap> out;
    for (const auto& r : rs.rows) {
        QVariantMap m = linhaPagamento(r);
        // The query keeps to the column order shared with linhas(), so the common helper can fill
        // the note's keys. Columns 12, 13 and 16 are handled below.
        colunasNota(m, r);
        // The property's number, else the rancher's as registered.
        const QString propriedade = r[12].toString().trimmed();
        // Whichever number is found prints as stored, without the CPF or CNPJ punctuation that
        // cpfCnpj() would add.
        m["CPF_CNPJ"] = propriedade.isEmpty() ? r[13] : QVariant(propriedade);
        m["Emissão"] = hoje;
        // The heads are those of this row's note, so the same payment line can show a different
        // count for each note.
        m["CABECAS"] = r[16];
        out.append(m);
    }
    return out;
}

// Chooses the source of the printed lines. The first test has to stay first, because the situation
// flow also has situacao_ set and would otherwise take the price-list query.
QList<QVariantMap> TF_RFaturamentoEntrada::linhas() {
    if (proprietarioOrdem_) return linhasSituacao();
    if (situacao_) return linhasCalculo();
    const QString titulo = situacao_ ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
    // Reads the settlement window's lines: those in situation 'C' that have a payable. The note is
    // the line's own, else the settlement's. The heads are summed from that note, or from the
    // settlement's linked notes when it has no items. Columns 0 to 15 keep the order the two
    // helpers expect, and the address column holds the description of the settlement's farm.
    const db::ResultSet rs = base().select(
        "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.DATA, F.VALOR, F.SEQUENCIAL_TITULO_PAGAR, A.SEQUENCIAL_NOTA_ENTRADA, "
        "NE.NUMERO_NOTA, A.VALOR_LIQUIDO, E.NOME, PR.INSCRICAO_PRODUTOR, CI.UF, CI.NOME, PR.DESCRICAO, "
        "PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ, NVL(NE.TOTAL_PRODUTOS, NE.VALOR_TOTAL), NE.DATA_EMISSAO, TP.DATA_EMISSAO, "
        "NVL((SELECT SUM(I.QUANTIDADE) FROM KORVA_PEC.ITEM_ESPECIE_NOTA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
        "NE.SEQUENCIAL_NOTA_ENTRADA), (SELECT SUM(I.QUANTIDADE) FROM KORVA_PEC.ITEM_ESPECIE_NOTA I, "
        "KORVA_PEC.ACERTO_NOTA_FISCAL AN WHERE AN.ID_ACERTO = A.ID_ACERTO AND I.SEQUENCIAL_NOTA_ENTRADA = "
        "AN.SEQUENCIAL_NOTA_ENTRADA)), IX.CIFRA, KORVA.EXTENSO_ESPANHOL(F.VALOR, NE.CODIGO_INDICE) "
        "FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN KORVA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO " +
            titulo +
            " KORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR "
            "LEFT JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = NVL(F.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_ENTRADA) "
            "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
            "LEFT JOIN KORVA_VEN.ENTIDADE E ON (FO.ID_ENTIDADE IS NOT NULL AND E.ID_ENTIDADE = FO.ID_ENTIDADE) OR "
            "(FO.ID_ENTIDADE IS NULL AND E.CODIGO_ENTIDADE = A.CODIGO_ENTIDADE) "
            "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL "
            "LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE "
            "LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = NE.CODIGO_INDICE "
            "WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = :S ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO DESC /*PRG# 3416*/",
        {{"A", idAcerto_}, {"S", situacao_ ? "R" : "C"}});
    // Stands in as the issue date for a payable that has none.
    const QDate hoje = dataDe(base().scalar("SELECT TRUNC(SYSDATE) FROM DUAL"));
    // The Spanish-speaking plant names the months in Spanish and prints the rancher's number as stored.
    const bool espanhol = !situacao_ && pais() == kPaisEspanhol;
    QList<QVariantMap> out;
    for (const auto& r : rs.rows) {
        QVariantMap m = linhaPagamento(r);
        const QDate venc = dataDe(r[1]);
        // Writes over the Portuguese texts that linhaPagamento() has just stored. For other plants
        // the result is the same text again.
        m["Vencimento"] = dataPorExtenso(venc, espanhol);
        m["Mes Ano Vencimento"] = mesAnoPorExtenso(venc, espanhol);
        colunasNota(m, r);
        // The Spanish form skips the CPF and CNPJ layout, which would treat the number as a
        // Brazilian one.
        m["CPF_CNPJ"] = espanhol ? r[13] : QVariant(cpfCnpj(r[12], r[13]));
        m["Emissão"] = dataPorExtenso(r[16].isNull() ? hoje : dataDe(r[16]), espanhol);
        m["CABECAS"] = r[17];
        // A note's index without a symbol is the national currency's.
        m["SIFRAO"] = r[18].toString().trimmed().isEmpty() ? QStringLiteral("R$") : r[18].toString().trimmed();
        // The database spells the amount in the note's own index. documento() uses this text in
        // the Spanish-speaking plant and spells the amount itself elsewhere.
        m["VALOR_TOTAL_EXTENSO"] = r[19];
        out.append(m);
    }
    return out;
}

// Reads the company data for the headings, the place of payment and the signature line.
QVariantMap TF_RFaturamentoEntrada::empresa() {
    // The Spanish-speaking plant heads its documents with the company that owns the branch (itself when it
    // is no one's branch).
    const bool dono = !situacao_ && pais() == kPaisEspanhol;
    // MIN yields one row even when the company is nobody's branch. Its null then lets NVL fall
    // back to the company itself, and with several owners the lowest code is used.
    const db::ResultSet rs = base().select(
        QStringLiteral("SELECT RAZAO_SOCIAL, UF, TRIM(ENDERECO || ' ' || NUMERO), CIDADE || '-' || CEP, CIDADE, CIDADE || ' - ' || UF, "
                       "NVL(FAX, TELEFONE), CGC, INSCRICAO_ESTADUAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ") +
            (dono ? QStringLiteral("NVL((SELECT MIN(F.CODIGO_EMPRESA) FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :E), :E)")
                  : QStringLiteral(":E")),
        {{"E", codigoEmpresa_}});
    QVariantMap m;
    // An unknown company gives an empty map. Lookups in it return empty values, so the papers
    // print with blank headings and no error is raised.
    if (rs.rows.isEmpty()) return m;
    const QStringList nomes = {"RAZAO_SOCIAL", "UF", "Filial", "Endereço", "CIDADE", "CIDADE_UF", "FAX", "CGC", "INSCRICAO_ESTADUAL"};
    // The names follow the SELECT order one by one, so a column added in the middle has to be
    // added to both lists.
    for (int i = 0; i < nomes.size(); ++i) m[nomes[i]] = rs.rows[0][i];
    return m;
}

// Builds the chosen paper for all lines. It first places the elements for two copies, leaving the
// variable ones empty, and then fills them by name for each line through beforePrint.
report::Document TF_RFaturamentoEntrada::documento() {
    const QList<QVariantMap> rows = linhas();
    // Any model other than 0 sends the rural note to the second layout, which reads the company
    // from the payable itself. The other flows do not offer the rural note and skip the parameter
    // query.
    if (RadioButton2->isChecked() && !situacao_ &&
        base().scalar("SELECT NVL(MODELO_NPR, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", codigoEmpresa_}})
                .toInt() != 0)
        return documentoModelo2(rows);
    const QVariantMap emp = empresa();
    // The report keeps just a pointer to this pipeline, so it must live until rel.run() has
    // returned.
    report::MemoryPipeline dados(rows, {}, QStringLiteral("Q_AcertoFormaPagamento"));
    report::BandReport rel(QStringLiteral("ppReportFaturamento"));
    rel.pipeline = &dados;
    // With no lines to print, the band's fixed texts would otherwise come out as a blank form
    // ready to sign.
    rel.printIfEmpty = false;
    report::Band& d = rel.detail();
    d.height = 280;
    const QString cidade = emp.value("CIDADE").toString();
    // The plain note has no company heading, so the logo is not loaded for it.
    const std::optional<QImage> logo = RadioButton1->isChecked() ? std::nullopt : LogotipoEmpresa();
    // Receipt data: the number of payment forms, the document word and the running total.
    const int q = base()
                      .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", {{"A", idAcerto_}})
                      .toInt();
    const db::ResultSet ven = base().select(
        "SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", codigoEmpresa_}});
    // A company without sales parameters counts as not using the electronic note, which leads to
    // the word NFF below.
    const int utilizaNfe = ven.rows.isEmpty() ? 0 : ven.rows[0][0].toInt();
    const int ambiente = ven.rows.isEmpty() ? 0 : ven.rows[0][1].toInt();
    // Usage 0 prints NFF, and so does usage 1 with environment 2. Usage 1 with environment 1
    // prints NFe, as does any other nonzero usage whatever its environment.
    const QString doc = (utilizaNfe == 0 || (utilizaNfe == 1 && ambiente == 2)) ? QStringLiteral("NFF") : QStringLiteral("NFe");
    valor = 0;  // each run starts its own running total
    // The Spanish-speaking plant: Spanish days and amounts, and its numbers written "00000000-0".
    const bool espanhol = !situacao_ && pais() == kPaisEspanhol;
    // The number is prepared once here, since the heading is the same for all lines and is placed
    // as fixed text.
    const QString cnpjEmpresa = espanhol ? numeroEspanhol(emp.value("CGC")) : emp.value("CGC").toString();
    // The animals the rural note names: the species group of the order's items.
    const QString grupoEspecie = base()
                                     .scalar("SELECT MAX(G.DESCRICAO) FROM KORVA_PEC.ACERTO A, KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I, "
                                             "KORVA_PEC.ESPECIE_GADO E, KORVA_PEC.GRUPO_ESPECIE G WHERE A.ID_ACERTO = :A AND "
                                             "I.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND E.ID_ESPECIE_GADO = "
                                             "I.ID_ESPECIE_GADO AND G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE /*PRG# 3416*/",
                                             {{"A", idAcerto_}})
                                     .toString();

    // Both copies share one 280 high band, the second one 140 lower. The suffix 1 or 2 in the
    // names is what beforePrint uses to find the elements again.
    for (int via = 0; via < 2; ++via) {
        const double y = via * 140;
        const QString s = QString::number(via + 1);
        d.addLabel("Via" + s, 175, y + 2, 25, 5, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"));
        if (via == 1) {
            d.addLine("Separador", 5, y - 2, 200);
            d.addLabel("Copia", 50, y + 40, 120, 30, QStringLiteral("Cópia")).font = fonte(72, true, true);
        }
        const bool recibo = RadioButton3->isChecked();
        d.addLabel("Vencimento" + s, 10, y + 14, 40, 5, recibo ? QStringLiteral("Valor Recebido") : QStringLiteral("Vencimento"));
        if (!recibo) d.addDBText("DataVenc" + s, 40, y + 14, 80, 5, QStringLiteral("Vencimento"));
        d.addDBText("RS" + s, 150, y + 14, 10, 5, QStringLiteral("SIFRAO"));
        d.addDBText("Valor" + s, 160, y + 14, 40, 5, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).font =
            fonte(11, true);
        // These three are common to all papers and start empty. beforePrint gives them a general
        // text, and each paper then replaces or clears it.
        d.addLabel("CpfCnpj" + s, 10, y + 50, 190, 5, {});
        d.addLabel("Extenso" + s, 10, y + 58, 190, 5, {}).font = fonte(9, true);
        d.addLabel("Local" + s, 110, y + 100, 90, 5, {});
        if (!RadioButton1->isChecked()) {
            // The company heading of the receipt and of the rural note.
            if (logo) d.addImage("Logo" + s, 10, y + 2, 30, 10, *logo);
            d.addLabel("Empresa" + s, 45, y + 2, 120, 5, QStringLiteral("Empresa ") + emp.value("RAZAO_SOCIAL").toString());
            d.addLabel("Cabec" + s, 45, y + 7, 150, 5,
                       QStringLiteral("Filial ") + emp.value("Filial").toString() + QStringLiteral(" ") +
                           emp.value("Endereço").toString() + QStringLiteral("  Inscr. Est. ") +
                           emp.value("INSCRICAO_ESTADUAL").toString() + QStringLiteral("  Fone/Fax ") +
                           emp.value("FAX").toString() + QStringLiteral("  CNPJ ") + cnpjEmpresa);
        }
        // The names added in each branch must match those used in the same branch of beforePrint.
        // Both tests read the radio buttons, so the choice must not change between layout and
        // printing.
        if (RadioButton3->isChecked()) {
            d.addLabel("Titulo" + s, 70, y + 13, 70, 7, QStringLiteral("Recibo")).font = fonte(14, true);
            d.addLabel("Declaro" + s, 10, y + 26, 190, 5,
                       QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") +
                           emp.value("RAZAO_SOCIAL").toString());
            d.addMemo("Importancia" + s, 10, y + 32, 190, 12, {}).wordWrap = true;
            d.addLabel("Referencia" + s, 10, y + 46, 190, 5, {});
            d.addLabel("Negocio" + s, 10, y + 52, 190, 5, {});
            d.addMemo("Quitacao" + s, 10, y + 60, 190, 10,
                      QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
                                     "nada mais tendo a receber. "))
                .wordWrap = true;
            d.addDBText("Emissao" + s, 110, y + 106, 90, 5, QStringLiteral("Emissão"));
            d.addLine("Assinatura" + s, 110, y + 118, 90);
            d.addLabel("RotAssinatura" + s, 110, y + 120, 90, 5, QStringLiteral("Assinatura")).align = report::Align::Center;
            d.addLabel("Nome" + s, 10, y + 94, 95, 5, {});
            d.addLabel("Endereco" + s, 10, y + 100, 95, 5, {});
            d.addLabel("Cidade" + s, 10, y + 106, 95, 5, {});
            d.addLabel("CpfRecibo" + s, 10, y + 112, 95, 5, {});
            // The payable's key is printed on the second copy alone, so its name has no suffix,
            // and beforePrint writes to it just when via is 2.
            if (via == 1) d.addLabel("Chave", 10, y + 126, 60, 5, {});
        } else if (RadioButton2->isChecked()) {
            d.addLabel("Titulo" + s, 60, y + 20, 100, 8, QStringLiteral("Nota Promissória Rural")).font = fonte(14, true);
            d.addLabel("Aos" + s, 10, y + 30, 190, 5, {});
            d.addDBText("Nome" + s, 10, y + 40, 190, 5, QStringLiteral("NOME"));
            d.addMemo("Compra" + s, 10, y + 66, 190, 10, {}).wordWrap = true;
            d.addMemo("Cobranca" + s, 10, y + 80, 95, 15,
                      QStringLiteral("Não tendo sido descontada ou colocada em cobrança em Banco, esta N.P.R. será liquidada "
                                     "em escritório na praça de sua emissão."))
                .wordWrap = true;
            d.addDBText("Emissao" + s, 110, y + 106, 90, 5, QStringLiteral("Emissão"));
            d.addLine("Assinatura" + s, 110, y + 120, 90);
            d.addLabel("Firma" + s, 110, y + 122, 90, 5, emp.value("RAZAO_SOCIAL").toString());
            // The rural note binds the key directly to its column, so its branch in beforePrint
            // has nothing to do for it.
            if (via == 1) d.addDBText("Chave", 10, y + 122, 60, 5, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
        } else {
            d.addLabel("Titulo" + s, 10, y + 2, 60, 8, QStringLiteral("Nota Promissória ")).font = fonte(14, true);
            d.addLabel("NumeroRot" + s, 75, y + 2, 20, 6, QStringLiteral("Número"));
            d.addLabel("Numero" + s, 95, y + 2, 50, 6, {}).font = fonte(12, true);
            d.addLabel("Aos" + s, 10, y + 30, 190, 5, {});
            d.addLabel("A" + s, 10, y + 40, 5, 5, QStringLiteral("a"));
            d.addDBText("Nome" + s, 15, y + 40, 185, 5, QStringLiteral("NOME"));
            d.addLabel("Moeda" + s, 10, y + 66, 190, 5, QStringLiteral("em moeda corrente deste País."));
            d.addLabel("Pagavel" + s, 10, y + 74, 190, 5, QStringLiteral("Pagável em ") + cidade);
            d.addLabel("EmitenteNome" + s, 10, y + 90, 95, 5, {});
            d.addLabel("EmitenteCpf" + s, 10, y + 96, 95, 5, {});
            d.addLabel("EmitenteEnd" + s, 10, y + 102, 95, 5, {});
            d.addDBText("Emissao" + s, 140, y + 100, 60, 5, QStringLiteral("Emissão"));
            d.addLine("Assinatura" + s, 110, y + 118, 90);
        }
    }
    // Called for the band during rel.run(), with rel.value() giving the current line. The locals
    // captured by reference are still alive then, because run() finishes before this method
    // returns. valor and emitente_ are reached through the window.
    d.beforePrint = [&, emp, cidade, q, doc, espanhol, grupoEspecie](report::Band& b) {
        const double v = rel.value(QStringLiteral("VALOR")).toDouble();
        // The amount in words: the database's Spanish words in the Spanish-speaking plant.
        const QString quantia = espanhol ? QStringLiteral("(") + rel.value(QStringLiteral("VALOR_TOTAL_EXTENSO")).toString().toUpper() +
                                               QStringLiteral(")")
                                         : emPalavras(v);
        const QString sifrao = rel.value(QStringLiteral("SIFRAO")).toString();
        // The day was stored as text, so "05" becomes 5 here and an empty text becomes 0, which
        // DiaExtenso() turns into nothing.
        const int dia = rel.value(QStringLiteral("Dia")).toInt();
        const QString mesAno = rel.value(QStringLiteral("Mes Ano Vencimento")).toString();
        valor += v;  // the running total includes the line printed now
        for (int via = 1; via <= 2; ++via) {
            const QString s = QString::number(via);
            b.element("CpfCnpj" + s).text = QStringLiteral("CNPJ/CPF Nº ") + rel.value(QStringLiteral("CPF_CNPJ")).toString();
            // Elements are reused from one line to the next, so texts that depend on the line are
            // assigned anew each time. The general text set here is replaced in all three branches
            // below.
            b.element("Extenso" + s).text = emPalavras(v);
            if (RadioButton3->isChecked()) {
                auto campo = [&](const char* nome) { return rel.value(QString::fromUtf8(nome)).toString(); };
                // The receipt has its own line for the payee's number, and the amount is part of
                // its sentence, so the two common elements are emptied.
                b.element("CpfCnpj" + s).text.clear();
                b.element("Local" + s).text = cidade + QStringLiteral(" ,");
                b.element("Extenso" + s).text.clear();
                b.element("Importancia" + s).text = QStringLiteral("a importância líquida de ") + sifrao + QStringLiteral(" ") +
                                                    dinheiro(v) + QStringLiteral(" ") + quantia;
                const QDate emissao = rel.value(QStringLiteral("EMISSAO NOTA ENTRADA")).toDate();
                // q counts all payment forms of the settlement, including those not printed here,
                // while valor grows with the printed lines. With 3 forms of which 2 print, the
                // total may stay below the net value, and the second one then still reads
                // "parcial".
                b.element("Referencia" + s).text =
                    QStringLiteral("referente ao pagamento de ") +
                    referenciaRecibo(via == 1, q, rel.value(QStringLiteral("VALOR_LIQUIDO")).toDouble(),
                                     rel.value(QStringLiteral("VALOR NOTA ENTRADA")).toDouble(), valor, doc,
                                     campo("NOTA_ENTRADA"), emissao.toString(QStringLiteral("dd/MM/yyyy")), espanhol);
                // The same rule as for the company number applies: digits get the dash in the
                // Spanish form, and a text without digits prints unchanged.
                const QString inscricao =
                    espanhol ? numeroEspanhol(rel.value(QStringLiteral("RG_INSCRICAO"))) : campo("RG_INSCRICAO");
                b.element("Negocio" + s).text = QStringLiteral("relativo ao negócio de compra de gado de ") + campo("NOME") +
                                                QStringLiteral(" I.E.Nº ") + inscricao + QStringLiteral(" UF ") + campo("UF");
                b.element("Nome" + s).text = QStringLiteral("Nome ") + campo("NOME");
                b.element("Endereco" + s).text = QStringLiteral("Endereço ") + campo("ENDERECO");
                b.element("Cidade" + s).text = QStringLiteral("Cidade ") + campo("CIDADE");
                b.element("CpfRecibo" + s).text = QStringLiteral("CPF/CNPJ: ") + campo("CPF_CNPJ");
                if (via == 2) b.element("Chave").text = QStringLiteral("Chave: ") + campo("SEQUENCIAL_TITULO_PAGAR");
            } else if (RadioButton2->isChecked()) {
                b.element("Local" + s).text = cidade + QStringLiteral(", ");
                b.element("Aos" + s).text = QStringLiteral("Aos ") + DiaExtenso(dia, espanhol) +
                                            (espanhol ? QStringLiteral(" dia(s) del mes de ") : QStringLiteral(" dia(s) do mes de ")) +
                                            mesAno + QStringLiteral(" por esta NOTA PROMISSÓRIA RURAL pagaremos à");
                // The heads come from the line's note data, and the group name was read once for
                // the order, so a mixed order shows a single group, the last one in alphabetical
                // order.
                b.element("Compra" + s).text =
                    QStringLiteral("pelo valor da compra que lhe fizemos de ") + rel.value(QStringLiteral("CABECAS")).toString() +
                    QStringLiteral(" ") + grupoEspecie + QStringLiteral(" para abate conforme Nota(s) Fiscal(is) Fatura Nº(s) ") +
                    rel.value(QStringLiteral("NOTA_ENTRADA")).toString();
                b.element("Extenso" + s).text = QStringLiteral("ou à sua ordem na praça de ") + emp.value("CIDADE_UF").toString() +
                                                (via == 1 ? QStringLiteral(" - a quantia de ") : QStringLiteral(" a quantia de ")) +
                                                quantia;
            } else {
                b.element("Numero" + s).text = QStringLiteral("Não Negociável");
                b.element("Local" + s).text = cidade + QStringLiteral(", ");
                b.element("Aos" + s).text = QStringLiteral("Aos ") + DiaExtenso(dia, espanhol) + QStringLiteral(" dia(s) do mes de ") +
                                            mesAno + QStringLiteral(" pagarei por esta única via de NOTA PROMISSÓRIA");
                b.element("Extenso" + s).text = QStringLiteral("ou à sua ordem, a quantia de ") + emPalavras(v);
                // The issuer is read when the line prints, from what NumEdit1Exit() last loaded.
                // If nothing was loaded, the captions stand alone.
                b.element("EmitenteNome" + s).text = QStringLiteral("Emitente ") + emitente_.value("NOME").toString();
                b.element("EmitenteCpf" + s).text = QStringLiteral("CPF/CNPJ ") + emitente_.value("CPF_CNPJ").toString();
                b.element("EmitenteEnd" + s).text = QStringLiteral("Endereço ") + emitente_.value("ENDERECO").toString();
            }
        }
    };
    // Everything captured or pointed to above is used inside this call, so it must come before the
    // locals go out of scope.
    report::Document out = rel.run();
    // The title follows the chosen paper and is also the name B_ImprimeClick() passes on to the
    // print options.
    out.title = RadioButton3->isChecked() ? QStringLiteral("Recibo")
                : RadioButton2->isChecked() ? QStringLiteral("Nota Promissória Rural")
                                            : QStringLiteral("Nota Promissória");
    return out;
}

namespace {

// The number of heads in words, without the currency ("dez", "vinte e cinco").
QString cabecasPorExtenso(double n) {
    // The removal below is case-sensitive, so the text is lowered first.
    QString t = dbroutines::valorPorExtenso(n).toLower();
    t.remove(QStringLiteral("reais")).remove(QStringLiteral("real"));
    // Taking the currency word out can leave a space at the end or two in the middle, and
    // simplified() trims and merges them.
    return t.simplified();
}

// Fills the bank, branch and account, so the contract's payment clause does not print with a gap
// where one of them is empty.
QString nomeOuNaoInformado(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QStringLiteral("NÃO INFORMADO") : t;
}

}  // namespace

// Builds the second layout of the rural note for one payable, with the contract on a second page.
// It takes the first row, which is the line with the highest ID_ACERTO_FORMA_PAGAMENTO because
// linhas() sorts downwards.
report::Document TF_RFaturamentoEntrada::documentoModelo2(const QList<QVariantMap>& rows) {
    report::BandReport rel(QStringLiteral("ppReportNPRModelo2"));
    rel.printIfEmpty = false;
    QList<QVariantMap> recibo;
    QVariantMap linha = rows.isEmpty() ? QVariantMap() : rows.first();
    // With no rows this is null, the query below finds nothing and recibo stays empty.
    // printIfEmpty then keeps the page from printing.
    const QVariant titulo = linha.value("SEQUENCIAL_TITULO_PAGAR");
    // The payable leads this query, so the company is the payable's own and may differ from
    // codigoEmpresa_. The supplier's registered name and number are preferred over those of its
    // entity.
    const db::ResultSet rs = base().select(
        "SELECT E.RAZAO_SOCIAL, E.UF, TRIM(E.ENDERECO || ' ' || E.NUMERO), E.CIDADE || '-' || E.CEP, E.CIDADE, "
        "E.CIDADE || ' - ' || E.UF, NVL(E.FAX, E.TELEFONE), E.CGC, E.INSCRICAO_ESTADUAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO, "
        "T.VALOR, NVL(FO.RAZAO_SOCIAL, EN.NOME), NVL(FO.CGC, EN.CPF_CNPJ), EN.RG_INSCRICAO, B.NOME, FO.CODIGO_AGENCIA, "
        "FO.CONTA_CORRENTE_FORNECEDOR, P.OBSERVACAO_NPR, T.SEQUENCIAL_NOTA_ENTRADA "
        "FROM KORVA_FIN.TITULO_PAGAR T JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        "LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FO.ID_ENTIDADE "
        "LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = FO.CODIGO_BANCO "
        "WHERE T.SEQUENCIAL_TITULO_PAGAR = :T /*PRG #8387*/",
        {{"T", titulo}});
    if (!rs.rows.isEmpty()) {
        const auto& r = rs.rows[0];
        const QDate venc = dataDe(r[10]);
        QVariantMap m;
        const QStringList empresaCols = {"RAZAO_SOCIAL_EMPRESA", "UF_EMPRESA", "FILIAL_EMPRESA", "ENDERECO_EMPRESA", "CIDADE_EMPRESA",
                                         "CIDADE_UF_EMPRESA", "FONE_EMPRESA", "CGC_EMPRESA", "INSCRICAO_ESTADUAL_EMPRESA"};
        // The company's columns are the first nine, in the order of these names. The columns after
        // them are read by number, so the list cannot grow without shifting them.
        for (int i = 0; i < empresaCols.size(); ++i) m[empresaCols[i]] = r[i];
        m["SEQUENCIAL_TITULO_PAGAR"] = titulo;
        m["Emissão"] = dataPorExtenso(dataDe(r[9]));
        m["Vencimento"] = dataPorExtenso(venc);
        m["DATA_VENCIMENTO"] = venc.toString(QStringLiteral("dd/MM/yyyy"));
        m["VENCIMENTO_EXTENSO"] = venc.isValid() ? DiaExtenso(venc.day()) + QStringLiteral(" dia(s) do mês de ") +
                                                       MesExtenso(venc.month()).toUpper() + QStringLiteral(" de ") +
                                                       QString::number(venc.year())
                                                 : QString();
        m["VALOR"] = r[11];
        m["VALOR_EXTENSO"] = dbroutines::valorPorExtenso(r[11].toDouble());
        m["RAZAO_SOCIAL_FORNECEDOR"] = r[12];
        // An empty property is passed on purpose of the rule in cpfCnpj(): the payee's digits are
        // then formatted by their length.
        m["CPF_CNPJ"] = cpfCnpj(QVariant(), r[13]);
        m["RG_INSCRICAO"] = r[14];
        m["DESCRICAO_BANCO"] = nomeOuNaoInformado(r[15]);
        m["CODIGO_AGENCIA"] = nomeOuNaoInformado(r[16]);
        m["CONTA_CORRENTE_FORNECEDOR"] = nomeOuNaoInformado(r[17]);
        m["OBSERVACAO_NPR"] = r[18];
        // The terms of the contract: every payable of the title's note.
        const QVariant nota = r[19].isNull() ? linha.value("SEQUENCIAL_NOTA_ENTRADA") : r[19];
        // The contract covers the whole note and not just the printed payable. Its terms and price
        // are collected from all instalments, sorted by due date.
        const db::ResultSet tit = base().select(
            "SELECT DATA_VENCIMENTO, VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
            "ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_PAGAR",
            {{"N", nota}});
        QStringList prazos;
        double soma = 0;
        for (const auto& t : tit.rows) {
            prazos << dataDe(t[0]).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - R$ ") + dinheiro(t[1].toDouble());
            // The price is the sum of the instalments: three payables of 1000, 1000 and 500 give a
            // contract price of 2500, while the note on the first page still shows its own value.
            soma += t[1].toDouble();
        }
        m["VENCIMENTO_CONTRATO"] = prazos.join(QStringLiteral(" / "));
        m["VALOR_VENCIMENTOS"] = soma;
        m["VALOR_CONTRATO_EXTENSO"] = dbroutines::valorPorExtenso(soma);
        // UNION drops repeated rows, so the settlement's main note is listed once even when it is
        // also among the linked notes.
        const db::ResultSet notas = base().select(
            "SELECT N.NUMERO_NOTA, N.DATA_EMISSAO FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT "
            "A.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO A WHERE A.ID_ACERTO = :A UNION SELECT F.SEQUENCIAL_NOTA_ENTRADA "
            "FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = :A) ORDER BY N.NUMERO_NOTA",
            {{"A", idAcerto_}});
        QStringList ns;
        for (const auto& n : notas.rows)
            ns << n[0].toString() + QStringLiteral(" emitida em: ") + dataDe(n[1]).toString(QStringLiteral("dd/MM/yyyy"));
        m["NOTA_ENTRADA_CONTRATO"] = ns.join(QStringLiteral(","));
        m["NOTA_ENTRADA"] = linha.value("NOTA_ENTRADA");
        const double cabecas = linha.value("CABECAS").toDouble();
        m["CABECAS"] = cabecas;
        m["CABECAS_EXTENSO"] = cabecasPorExtenso(cabecas);
        // Gives the figure and the words, such as "25 (vinte e cinco) ". The final space is needed
        // because the species group is joined on directly.
        m["cabecas_extenso_npr"] = QString::number(qint64(cabecas)) + QStringLiteral(" (") + cabecasPorExtenso(cabecas) +
                                   QStringLiteral(") ");
        m["ENDERECO"] = linha.value("ENDERECO");
        recibo.append(m);
    }
    // The group is looked up through the settlement's order and not the payable. MAX reduces
    // several groups to one name.
    const QString grupo = base()
                              .scalar("SELECT MAX(G.DESCRICAO) FROM KORVA_PEC.GRUPO_ESPECIE G, KORVA_PEC.ESPECIE_GADO E, "
                                      "KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I, KORVA_PEC.ACERTO A WHERE A.ID_ACERTO = :A AND "
                                      "I.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND "
                                      "G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE",
                                      {{"A", idAcerto_}})
                              .toString();
    report::MemoryPipeline dados(recibo, {}, QStringLiteral("Q_Recibo"));
    rel.pipeline = &dados;
    // Without the contract only the notes' page prints.
    rel.pageLimit = cbContrato->isChecked() ? 2 : 1;
    // There is at most one row, so the values are written into the labels while they are placed,
    // and this layout needs no beforePrint.
    const QVariantMap m = recibo.isEmpty() ? QVariantMap() : recibo.first();
    // A key missing from the map gives empty text, so a misspelled name shows up as a blank on the
    // paper and not as an error.
    const auto v = [&m](const char* c) { return m.value(QString::fromUtf8(c)).toString(); };
    const std::optional<QImage> logo = LogotipoEmpresa();
    report::Band& d = rel.detail();
    // Two copies of 135 fill the band, which leaves no room on the page for the contract in the
    // summary band.
    d.height = 270;
    for (int via = 0; via < 2; ++via) {
        const double y = via * 135;
        const QString s = QString::number(via + 1);
        if (logo) d.addImage("Logo" + s, 10, y + 2, 30, 10, *logo);
        d.addLabel("Via" + s, 175, y + 2, 25, 5, via == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"));
        d.addLabel("Empresa" + s, 45, y + 2, 125, 5, QStringLiteral("Empresa ") + v("RAZAO_SOCIAL_EMPRESA"));
        d.addLabel("Cabec" + s, 45, y + 7, 150, 5,
                   QStringLiteral("Filial ") + v("FILIAL_EMPRESA") + QStringLiteral(" ") + v("ENDERECO_EMPRESA") +
                       QStringLiteral("  Inscr. Est. ") + v("INSCRICAO_ESTADUAL_EMPRESA") + QStringLiteral("  Fone/Fax ") +
                       v("FONE_EMPRESA") + QStringLiteral("  CNPJ ") + v("CGC_EMPRESA"));
        d.addLabel("Titulo" + s, 60, y + 16, 100, 8, QStringLiteral("Nota Promissória Rural")).font = fonte(14, true);
        d.addLabel("Vencimento" + s, 10, y + 26, 150, 5, QStringLiteral("Vencimento ") + v("Vencimento"));
        // The symbol is fixed here, unlike documento(), which prints the SIFRAO of the line.
        d.addLabel("Valor" + s, 150, y + 26, 50, 5, QStringLiteral("R$ ") + dinheiro(m.value("VALOR").toDouble())).font =
            fonte(11, true);
        d.addMemo("Texto" + s, 10, y + 34, 190, 40,
                  QStringLiteral("Aos ") + v("VENCIMENTO_EXTENSO") + QStringLiteral(" por esta NOTA PROMISSÓRIA RURAL pagaremos à ") +
                      v("RAZAO_SOCIAL_FORNECEDOR") + QStringLiteral(" CNPJ/CPF Nº ") + v("CPF_CNPJ") +
                      QStringLiteral(" na praça de (") + v("CIDADE_UF_EMPRESA") +
                      (via == 0 ? QStringLiteral(")- a quantia de ") : QStringLiteral(") a quantia de ")) +
                      v("VALOR_EXTENSO").toUpper() + QStringLiteral(" pelo valor da compra que lhe fizemos de ") +
                      v("cabecas_extenso_npr") + grupo + QStringLiteral(" para abate") +
                      QStringLiteral(" conforme Nota(s) Fiscal(is) Fatura Nº(s) ") + v("NOTA_ENTRADA"))
            .wordWrap = true;
        d.addMemo("Observacao" + s, 10, y + 76, 190, 12, v("OBSERVACAO_NPR")).wordWrap = true;
        d.addLabel("Local" + s, 110, y + 92, 90, 5, v("CIDADE_EMPRESA") + QStringLiteral(" ") + v("Emissão"));
        d.addLine("Assinatura" + s, 110, y + 112, 90);
        d.addLabel("Firma" + s, 110, y + 114, 90, 5, v("RAZAO_SOCIAL_EMPRESA"));
        if (via == 1) {
            d.addLine("Separador", 5, y - 2, 200);
            d.addLabel("Copia", 50, y + 40, 120, 30, QStringLiteral("Cópia")).font = fonte(72, true, true);
            d.addLabel("Chave", 10, y + 114, 60, 5, QStringLiteral("Chave: ") + v("SEQUENCIAL_TITULO_PAGAR"));
        }
    }
    // The purchase contract.
    report::Band& c = rel.summary();
    // The contract is built whether or not it was requested. The page limit set above is what
    // drops it, so the summary has to stay on a page of its own.
    c.height = 250;
    // The whole contract is one text with line breaks between its clauses. Its values come from
    // the map filled above, so a new clause that needs another value also needs a key there.
    const QString contrato =
        QStringLiteral("INSTRUMENTO PARTICULAR DE COMPRA E VENDA DE BOVINOS PARA ABATE, QUE ENTRE SI FIRMAM ") +
        v("RAZAO_SOCIAL_EMPRESA") + QStringLiteral(" E, ") + v("RAZAO_SOCIAL_FORNECEDOR") + QStringLiteral(".\n\n") +
        v("RAZAO_SOCIAL_FORNECEDOR") + QStringLiteral(", brasileiro, pecuarista, inscrição estadual nº ") + v("RG_INSCRICAO") +
        QStringLiteral(", CPF/CNPJ ") + v("CPF_CNPJ") + QStringLiteral(", residente em ") + v("ENDERECO") +
        QStringLiteral(", doravante denominado VENDEDOR; E, de outro lado, ") + v("RAZAO_SOCIAL_EMPRESA") +
        QStringLiteral(", pessoa jurídica inscrita no CNPJ sob o nº ") + v("CGC_EMPRESA") + QStringLiteral(", estabelecida em ") +
        v("FILIAL_EMPRESA") + QStringLiteral(", ") + v("CIDADE_EMPRESA") + QStringLiteral(", Estado ") + v("UF_EMPRESA") +
        QStringLiteral(", neste ato representada por seu representante legal, doravante denominada COMPRADORA.\n\n") +
        QStringLiteral("CAPÍTULO I - DO OBJETO\nCláusula 1ª - O VENDEDOR vende à COMPRADORA ") + v("CABECAS") +
        QStringLiteral(" (") + v("CABECAS_EXTENSO") +
        QStringLiteral(") cabeças de gado bovino de sua propriedade, vacinadas e livres de doenças, conforme documento "
                       "veterinário anexo.\n\n") +
        QStringLiteral("CAPÍTULO II - DO PREÇO E FORMA DE PAGAMENTO\nCláusula 2ª - O preço é de ") +
        db::formatFloat(QStringLiteral("R$ #,0.00;-#,0.00"), m.value("VALOR_VENCIMENTOS").toDouble()) + QStringLiteral(" (") +
        v("VALOR_CONTRATO_EXTENSO") + QStringLiteral("), representado pela(s) nota(s) ") + v("NOTA_ENTRADA_CONTRATO") +
        QStringLiteral(".\nCláusula 3ª - O pagamento será feito por nota promissória rural vinculada a transferência "
                       "eletrônica (TED) para a conta ") +
        v("CONTA_CORRENTE_FORNECEDOR") + QStringLiteral(", agência ") + v("CODIGO_AGENCIA") + QStringLiteral(", banco ") +
        v("DESCRICAO_BANCO") +
        QStringLiteral(" de titularidade do VENDEDOR, servindo o comprovante de transferência como quitação.\n\n") +
        QStringLiteral("CAPÍTULO III - DO PRAZO DO PAGAMENTO\nCláusula 4ª - ") + v("VENCIMENTO_CONTRATO") +
        QStringLiteral(".\n\nCAPÍTULO IV - DAS DISPOSIÇÕES FINAIS\nCláusula 5ª - É vedado o endosso, a transferência ou a "
                       "cessão do título ou dos direitos deste contrato sem o consentimento da outra parte.\n"
                       "Cláusula 6ª - Fica eleito o foro da comarca de ") +
        v("CIDADE_EMPRESA") + QStringLiteral("/") + v("UF_EMPRESA") +
        QStringLiteral(".\n\nE por estarem justos e contratados, assinam o presente em duas vias de igual teor.\n\n") +
        v("CIDADE_EMPRESA") + QStringLiteral(" - ") + v("UF_EMPRESA") + QStringLiteral(", ") + v("Emissão");
    // The text has the space from 5 to 185, and the signature lines start at 200. A longer
    // contract has to fit in that height or the elements below must move.
    c.addMemo("Contrato", 10, 5, 190, 180, contrato).wordWrap = true;
    c.addLine("AssinaCompradora", 10, 200, 85);
    c.addLabel("Compradora", 10, 202, 85, 5, v("RAZAO_SOCIAL_EMPRESA") + QStringLiteral(" COMPRADORA"));
    c.addLine("AssinaVendedor", 110, 200, 85);
    c.addLabel("Vendedor", 110, 202, 85, 5, v("RAZAO_SOCIAL_FORNECEDOR") + QStringLiteral(" VENDEDOR"));
    c.addLabel("Testemunhas", 10, 215, 60, 5, QStringLiteral("Testemunhas:"));
    // Two witness blocks stand side by side, at x 10 and x 110, in line with the two signatures
    // above them.
    for (int t = 0; t < 2; ++t) {
        const double x = 10 + t * 100;
        const QString s = QString::number(t + 1);
        c.addLabel("TestNome" + s, x, 222, 85, 5, QStringLiteral("Nome:"));
        c.addLabel("TestCpf" + s, x, 228, 85, 5, QStringLiteral("CPF:"));
        c.addLabel("TestRg" + s, x, 234, 85, 5, QStringLiteral("RG:"));
    }
    report::Document out = rel.run();
    out.title = QStringLiteral("Nota Promissória Rural");
    return out;
}

// The ICMS group is asked for again here because the warning at opening does not stop the user.
// The flows with situacao_ set do not depend on it.
void TF_RFaturamentoEntrada::B_VisualizaClick(QObject*) {
    if (!situacao_ && !GrupoIcmsConfigurado()) return;
    TF_Preview preview(this);
    // The document is handed over as a function, so the queries run inside the preview's Execute
    // and not before it.
    preview.Execute([this] { return documento(); });
}

void TF_RFaturamentoEntrada::B_ImprimeClick(QObject*) {
    if (!situacao_ && !GrupoIcmsConfigurado()) return;
    // The printer is chosen first, so giving up in the dialog costs no queries and builds nothing.
    if (!ui::choosePrinter(PrintDialog1)) return;
    const report::Document doc = documento();
    // The document is kept in a local variable because its title, set by documento(), is also
    // needed for the print options.
    report::printDocument(doc, report::printOptions(PrintDialog1, doc.title));
}

// Starts the printing of an entry note through the shared print runner, with this window as its
// context.
void TF_RFaturamentoEntrada::ImprimeNota(double nf) {
    // The print function takes a pointer to a pointer. this has no address of its own, so a local
    // variable is needed to point at.
    TF_RFaturamentoEntrada* janela = this;
    ExecutaImpressao<void (*)(TF_RFaturamentoEntrada**, double)>(ImprimeNotaEntradaGado, &janela, nf);
}

// Lists the producer's note numbers of an order, limited to the settlement's property and the
// order's owner, and joins consecutive ones into ranges. 5, 6, 7, 10, 12 and 13 give "5 a 7 e 10 e
// 12 a 13".
QString TF_RFaturamentoEntrada::Concatena_NFP(double OC) {
    db::Connection& c = db::defaultDatabase()->connection();
    const db::ResultSet rs = c.select(
        "SELECT N.NUMERO_NOTA_FISCAL_PRODUTOR FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, KORVA_PEC.ACERTO A, "
        "KORVA_PEC.ORDEM_COMPRA_GADO O WHERE A.ID_ACERTO = :A AND O.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO AND "
        "N.ID_ORDEM_COMPRA_GADO = :O AND N.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL AND "
        "N.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO /*PRG# 3321*/",
        {{"A", idAcerto_}, {"O", OC}});
    QList<qint64> numeros;
    for (const auto& r : rs.rows)
        if (!r.value(0).isNull()) numeros << r.value(0).toLongLong();
    // The query has no ORDER BY, and the loop below finds ranges by comparing neighbours, so the
    // sort is required.
    std::sort(numeros.begin(), numeros.end());
    // Must come before first(), which may not be called on an empty list.
    if (numeros.isEmpty()) return {};
    QString texto;
    // A range of one number prints as the number alone, without "a".
    auto fecha = [&](qint64 s, qint64 p) { return s == p ? QString::number(s) : QString::number(s) + " a " + QString::number(p); };
    qint64 inicio = numeros.first(), anterior = numeros.first();
    for (int i = 1; i < numeros.size(); ++i) {
        // A gap of more than 1 closes the open range. Repeated numbers do not: in 5, 5, 6 the
        // second 5 is below 6 + 1 of the test, so the result is "5 a 6".
        if (numeros[i] > anterior + 1) {
            texto += fecha(inicio, anterior) + " e ";
            inicio = numeros[i];
        }
        anterior = numeros[i];
    }
    // The last range is still open when the loop ends, so it is added here, without an "e" after
    // it.
    return texto + fecha(inicio, anterior);
}

// Decides whether the note shows the Funrural separately. The company's parameter comes first,
// then the setting of the rancher.
int TF_RFaturamentoEntrada::VerificaDestacaFunrural() {
    db::Connection& c = db::defaultDatabase()->connection();
    const int parametro =
        c.scalar("SELECT NVL(DESTACA_FUNRURAL_NOTA, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", codigoEmpresa_}})
            .toInt();
    // The value 1 settles it for the whole company, and the rancher is not looked up.
    if (parametro == 1) return 1;
    // The rancher of the settlement (its order's owner when the row does not name him).
    const db::ResultSet rs = c.select(
        "SELECT NVL(P.DESTACA_FUNRURAL, 0) FROM KORVA_PEC.PECUARISTA P, KORVA_PEC.ACERTO A, KORVA_VEN.ENTIDADE E "
        "WHERE A.ID_ACERTO = :A AND E.ID_ENTIDADE = P.ID_ENTIDADE AND (E.CODIGO_ENTIDADE = A.CODIGO_ENTIDADE OR "
        "(A.CODIGO_ENTIDADE IS NULL AND E.ID_ENTIDADE = (SELECT O.ID_ENTIDADE_PROPRIETARIO FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
        "WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO))) /*PRG#3321*/",
        {{"A", idAcerto_}});
    // A rancher without a record falls back to the company's parameter, which is not 1 at this
    // point. Otherwise his own value is returned, with null read as 0.
    return rs.rows.isEmpty() ? parametro : rs.rows[0].value(0).toInt();
}

// Cuts an amount to two decimals without rounding, so 2.349 gives 2.34.
double TF_RFaturamentoEntrada::Truncar(double Valor) {
    const double inteiro = std::trunc(Valor);
    // The small addition makes up for binary fractions. For 1.15 the fraction times 100 comes out
    // just under 15 and would be cut to 14, but with 0.0001 added it passes 15 and the result
    // stays 1.15. Splitting off the whole part first keeps the multiplied number small.
    return inteiro + std::trunc((Valor - inteiro) * 100 + 0.0001) / 100;
}
