/*
 * Asks for the payable and receivable title data of one freight bill and hands it back to the list
 * that opened the dialog. FormShow fills the fields from the company's sales parameters, lets the
 * cargo nature override and lock some of them, and then runs the exit handlers to fetch
 * descriptions and apply the account rules. Lookups end in those same exit handlers, so a picked
 * code and a typed one go through the same checks. Under the unified chart of accounts, the
 * account on each side decides whether its cost object is fixed, open or ruled out; both sides
 * share Q_ContaContabil, which holds one account at a time. Nothing reaches the list until
 * B_OKClick copies the fields.
 */
#include "notes/freight/fretes_ctrc_titulo.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/pesquisa_frete.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

// The caller owns the returned query. It has no parent, so the destructor deletes the four made
// here.
db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

// Accounts of the company or of a company it is a branch of.
const char* const kContaDaEmpresa =
    "(CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

}  // namespace

// The list is read when the dialog shows and written on OK, so it must outlive the dialog. Its
// current MainTable row must be the bill being worked on.
TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista)
    : TFilter(lista, "F_Fretes_CTRC_Titulo"), lista_(lista) {
    setCaption("Informações para o Título");
    Q_Parametro_Receber = consulta(
        "SELECT OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE, EMPENHO_RECEBER_FE_FRETE,"
        " EMPENHO_FRETE\n  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The inner joins need both parties and their states. If one is missing the query gives no
    // row, and FormShow then proposes no receivable account.
    Q_FreteCTRC = consulta(
        "SELECT UR.CODIGO_REGIAO_UF REGIAO_UF_REMETENTE, UD.CODIGO_REGIAO_UF REGIAO_UF_DESTINATARIO\n"
        "  FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.ENTIDADE ER, KORVA_VEN.ENTIDADE ED, KORVA_MAT.ESTADO UR,"
        " KORVA_MAT.ESTADO UD\n WHERE F.ID_FRETE_CTRC = :p_id_frete_ctrc AND ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
        " AND ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n   AND UR.UF = ER.UF AND UD.UF = ED.UF");
    // In the four code columns a null means the cargo nature leaves that field to the user; a
    // value there fixes it.
    Q_NaturezaCarga = consulta(
        "SELECT INCLUI_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR, CODIGO_EMPENHO_RECEBER, OBJETO_CUSTO_PAGAR,"
        " OBJETO_CUSTO_RECEBER\n  FROM KORVA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :ID_NATUREZA_CARGA");
    // POSSUI_OBJETO_CUSTO is a count, not a flag. CODIGO_OBJETO_CUSTO is filled when that count is
    // exactly 1: with two linked cost objects it stays null, because the choice is then the
    // user's. The company condition appended at the end relies on the alias CC and on EMPRESA
    // being set before the query opens.
    Q_ContaContabil = consulta(
        QString("SELECT /*PRG# 6758*/ E.CODIGO_EMPENHO, CC.POSSUI_CENTRO_CUSTO,\n"
                " (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL ="
                " CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
                " CASE WHEN (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL ="
                " CC.CODIGO_CONTA_CONTABIL) = 1 THEN (SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM"
                " KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) END"
                " CODIGO_OBJETO_CUSTO,\n CC.CODIGO_CONTA_CONTABIL, CC.CONTA\n"
                "  FROM KORVA_GER.EMPENHO E JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO\n"
                " WHERE E.CODIGO_EMPENHO = :codigo_empenho AND ") +
        kContaDaEmpresa);

    // Builds one code field: edit, lookup button and description label on the same row. The button
    // and the label come back through the reference parameters because the handlers later address
    // them as members.
    auto campo = [this](QBoxLayout* linha, const QString& rotulo, const QString& nome, const QString& botao,
                        ui::SpeedButton*& b, ui::Label*& descricao) {
        auto* e = ui::labelled(linha, rotulo, new ui::Edit(this, nome));
        b = new ui::SpeedButton(this, botao, "...");
        linha->addWidget(b);
        descricao = new ui::Label(this, "Label" + nome);
        linha->addWidget(descricao, 1);
        // The button pointer is copied into the handler, so it must already have been assigned.
        // Going through click() gives F3 the same path as the mouse.
        e->onKeyDown = [b](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_F3) b->click();
        };
        return e;
    };
    Panel1 = new ui::Panel(this, "Panel1");
    Corpo->addWidget(Panel1);
    auto* p1 = new QVBoxLayout(Panel1);
    GroupBox1 = new ui::GroupBox(Panel1, "GroupBox1", "Título a Pagar");
    p1->addWidget(GroupBox1);
    auto* g1 = new QVBoxLayout(GroupBox1);
    Edit1 = campo(ui::addRow(g1), "Objeto de Custo", "Edit1", "SpeedButton17", SpeedButton17, Label2);
    Memo1 = ui::labelled(ui::addRow(g1), "Observação", new ui::Memo(this, "Memo1"), 1);
    Memo1->setMaxLength(1024);
    auto* lv = ui::addRow(g1);
    LabelVencimentoPagar = new ui::Label(this, "LabelVencimentoPagar", "Vencimento");
    Vencimento_Pagar = new ui::DateEdit(this, "Vencimento_Pagar");
    lv->addWidget(LabelVencimentoPagar);
    lv->addWidget(Vencimento_Pagar);
    Edit5 = campo(ui::addRow(g1), "Conta Contábil", "Edit5", "SpeedButton4", SpeedButton4, Label13);

    Panel2 = new ui::Panel(this, "Panel2");
    Corpo->addWidget(Panel2);
    auto* p2 = new QVBoxLayout(Panel2);
    GroupBox2 = new ui::GroupBox(Panel2, "GroupBox2", "Título a Receber");
    p2->addWidget(GroupBox2);
    auto* g2 = new QVBoxLayout(GroupBox2);
    Edit2 = campo(ui::addRow(g2), "Objeto de Custo", "Edit2", "SpeedButton1", SpeedButton1, Label4);
    Edit3 = campo(ui::addRow(g2), "Espécie Cobrança", "Edit3", "SpeedButton2", SpeedButton2, Label6);
    Vencimento_Receber = ui::labelled(ui::addRow(g2), "Vencimento", new ui::DateEdit(this, "Vencimento_Receber"));
    Memo2 = ui::labelled(ui::addRow(g2), "Observação", new ui::Memo(this, "Memo2"), 1);
    Memo2->setMaxLength(1024);
    auto* lc = ui::addRow(g2);
    // Kept apart from the field's own caption, which is left empty below, because FormShow renames
    // it according to the chart of accounts in use.
    Label11 = new ui::Label(this, "Label11", "Empenho");
    lc->addWidget(Label11);
    Edit4 = campo(lc, {}, "Edit4", "SpeedButton3", SpeedButton3, Label10);

    Edit1->onExit = [this](QObject*) { CustoExit(Edit1, Label2); };
    Edit2->onExit = [this](QObject*) { CustoExit(Edit2, Label4); };
    Edit3->onExit = [this](QObject*) { EspecieExit(); };
    // The letter names the side: 'R' ties Edit4 to the receivable cost object Edit2, and 'P' ties
    // Edit5 to the payable one, Edit1. Swapping the letters would make an account lock the other
    // side's cost object.
    Edit4->onExit = [this](QObject*) { ContaExit(Edit4, Label10, 'R'); };
    Edit5->onExit = [this](QObject*) { ContaExit(Edit5, Label13, 'P'); };
    Vencimento_Pagar->onExit = [this](QObject*) { VencimentoExit(Vencimento_Pagar); };
    Vencimento_Receber->onExit = [this](QObject*) { VencimentoExit(Vencimento_Receber); };

    SpeedButton17->onClick = [this](QObject*) { pesquisaCusto('P'); };
    SpeedButton1->onClick = [this](QObject*) { pesquisaCusto('R'); };
    SpeedButton2->onClick = [this](QObject*) {
        // The numbers are column positions in the SELECT, counted from 1: the value to return,
        // then the description to search on.
        pesquisa(Edit3, "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA",
                 {}, 1, 2, [this] { EspecieExit(); });
    };
    SpeedButton3->onClick = [this](QObject*) { pesquisaConta('R'); };
    SpeedButton4->onClick = [this](QObject*) { pesquisaConta('P'); };
    finishCreate();
    onShow = [this](ui::Form&) { FormShow(); };
}

// The queries were made with plain new and belong to this dialog, so they are deleted here.
TF_Fretes_CTRC_Titulo::~TF_Fretes_CTRC_Titulo() {
    runDestroy();
    for (db::Query* q : {Q_Parametro_Receber, Q_FreteCTRC, Q_NaturezaCarga, Q_ContaContabil}) delete q;
}

// Runs a lookup and puts the chosen code in the field. A cancelled lookup returns null and leaves
// the field as it was; after a choice, saida runs the field's exit check so that the description
// and any dependent locks follow the new code.
void TF_Fretes_CTRC_Titulo::pesquisa(ui::Edit* campo, const QString& sql, const db::Params& valores, int resultado,
                                     int descricao, const std::function<void()>& saida) {
    // The search is proposed on the description, by its beginning.
    const QVariant v = PesquisaFrete(sql, resultado, descricao, 2, valores);
    if (v.isNull()) return;
    campo->setText(v.toString());
    saida();
}

// Looks up a cost object for one side. Under the unified chart the account of that side is checked
// again first, because the shared account query may still hold the other side's account.
void TF_Fretes_CTRC_Titulo::pesquisaCusto(char tipo) {
    ui::Edit* custo = tipo == 'P' ? Edit1 : Edit2;
    ui::Label* descricao = tipo == 'P' ? Label2 : Label4;
    ui::Edit* conta = tipo == 'P' ? Edit5 : Edit4;
    QString sql = "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO O"
                  " WHERE ATIVO = 1";
    db::Params valores;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(tipo, conta);
        // The rule may have fixed the cost object or ruled it out: the field is then no longer the user's.
        if (custo->isReadOnly()) return;
        // The list is narrowed when the account has several linked cost objects. With a count of 3
        // those three are offered; with 0, or with no account given, the active cost objects are
        // offered without this filter.
        if (Q_ContaContabil->active() && !Q_ContaContabil->isEmpty() &&
            Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1) {
            sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L"
                   " JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = L.CODIGO_CONTA_CONTABIL"
                   " WHERE L.CODIGO_CONTA_CONTABIL = :CONTA AND CC.CONTA = :EMPENHO)";
            // These values are added together with the SQL that names them, so the parameter list
            // and the statement stay in step.
            valores.add("CONTA", Q_ContaContabil->fieldByName("CODIGO_CONTA_CONTABIL").value());
            valores.add("EMPENHO", Q_ContaContabil->fieldByName("CODIGO_EMPENHO").value());
        }
    }
    pesquisa(custo, sql, valores, 1, 2, [this, custo, descricao] { CustoExit(custo, descricao); });
}

// Looks up the account or commitment of one side. Here the description is the first column and the
// code the second, the reverse of the other lookups, which is why the call below passes 2 and 1
// and sorts by column 2.
void TF_Fretes_CTRC_Titulo::pesquisaConta(char tipo) {
    ui::Edit* conta = tipo == 'P' ? Edit5 : Edit4;
    ui::Label* descricao = tipo == 'P' ? Label13 : Label10;
    QString sql =
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G"
        " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') AND E.ATIVO = 1"
        " AND E.TIPO_EMPENHO_FINANCEIRO = 1";
    db::Params valores;
    if (plano_contas_unificado == 1) {
        // Under the unified chart only the leaf accounts of the company (or of the companies it is a branch of).
        sql += QString(" AND E.CODIGO_EMPENHO IN (SELECT CC.CONTA FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
               kContaDaEmpresa + " AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0)";
        // The company is the one selected in the list, the same value the later account checks
        // use.
        valores.add("EMPRESA", lista_->DBLookupComboBox1->keyValue());
    }
    pesquisa(conta, sql + " ORDER BY 2", valores, 2, 1, [this, conta, descricao, tipo] { ContaExit(conta, descricao, tipo); });
}

// False while the cargo nature query is closed or has no row, so it can be called before the
// dialog has been shown.
bool TF_Fretes_CTRC_Titulo::incluiTituloPagar() const {
    return Q_NaturezaCarga->active() && !Q_NaturezaCarga->isEmpty() &&
           Q_NaturezaCarga->fieldByName("INCLUI_TITULO_PAGAR").asInteger() == 1;
}

// The order matters here: parameters give the defaults, the cargo nature overrides them, and the
// exit handlers then look up the final codes. The chart setting must be read first because the
// account handlers branch on it.
void TF_Fretes_CTRC_Titulo::FormShow() {
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    Label11->setCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    const QVariant empresa = lista_->DBLookupComboBox1->keyValue();
    Q_Parametro_Receber->close();
    Q_Parametro_Receber->paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Parametro_Receber->open();
    // Without a parameter row for the company the defaults are skipped, including the receivable
    // due date taken from the list.
    if (!Q_Parametro_Receber->isEmpty()) {
        Edit2->setText(Q_Parametro_Receber->fieldByName("OBJETO_CUSTO_RECEBER_FRETE").asString());
        Edit3->setText(Q_Parametro_Receber->fieldByName("ESPECIE_COBRANCA_FRETE").asString());
        Vencimento_Receber->setDate(lista_->vencimento_receber.date());
        Edit5->setText(Q_Parametro_Receber->fieldByName("EMPENHO_FRETE").asString());
        Q_FreteCTRC->close();
        Q_FreteCTRC->paramByName("p_id_frete_ctrc").setValue(lista_->MainTable->fieldByName("ID_FRETE_CTRC").value());
        Q_FreteCTRC->open();
        // The account depends on the sender's region: 'DE' takes EMPENHO_RECEBER_DE_FRETE, and any
        // other value takes EMPENHO_RECEBER_FE_FRETE.
        if (!Q_FreteCTRC->isEmpty())
            Edit4->setText(Q_Parametro_Receber
                               ->fieldByName(Q_FreteCTRC->fieldByName("REGIAO_UF_REMETENTE").asString() == "DE"
                                                 ? "EMPENHO_RECEBER_DE_FRETE"
                                                 : "EMPENHO_RECEBER_FE_FRETE")
                               .asString());
    }
    Q_NaturezaCarga->close();
    Q_NaturezaCarga->paramByName("ID_NATUREZA_CARGA").setValue(lista_->MainTable->fieldByName("ID_NATUREZA_CARGA").value());
    Q_NaturezaCarga->open();
    // Pairs each column of the cargo nature with the field it can fix and that field's lookup
    // button. The button has to be locked along with the field, or a lookup could still replace
    // the fixed code.
    const struct {
        const char* coluna;
        ui::Edit* campo;
        ui::SpeedButton* botao;
    } fixos[] = {{"CODIGO_EMPENHO_PAGAR", Edit5, SpeedButton4},
                 {"OBJETO_CUSTO_PAGAR", Edit1, SpeedButton17},
                 {"CODIGO_EMPENHO_RECEBER", Edit4, SpeedButton3},
                 {"OBJETO_CUSTO_RECEBER", Edit2, SpeedButton1}};
    for (const auto& f : fixos) {
        // Without a cargo nature row the four fields stay free. With OBJETO_CUSTO_PAGAR = 12 and
        // the other columns null, Edit1 shows 12 in grey with its button off, while the other
        // three keep their defaults and stay editable.
        const bool livre = Q_NaturezaCarga->isEmpty() || Q_NaturezaCarga->fieldByName(f.coluna).isNull();
        if (!livre) f.campo->setText(Q_NaturezaCarga->fieldByName(f.coluna).asString());
        f.campo->setEnabled(livre);
        ui::setColor(f.campo, livre ? QColor(Qt::white) : QColor(Qt::lightGray));
        f.botao->setEnabled(livre);
    }
    // Cost objects are looked up before accounts because the account check may replace, clear or
    // lock the cost object under the unified chart.
    CustoExit(Edit1, Label2);
    CustoExit(Edit2, Label4);
    EspecieExit();
    ContaExit(Edit4, Label10, 'R');
    ContaExit(Edit5, Label13, 'P');
    const bool gerarTitulo = ValorConfiguracao("gerar_titulo_frete_ctrc").toInt() == 1;
    // If neither titles are generated nor an affiliated company is found, the panels keep the
    // layout they were created with. For an affiliated company without title generation, the
    // payable panel becomes an incoming note without a due date and the receivable panel is
    // hidden.
    if (gerarTitulo || !lista_->Q_Verifica_Coligada->isEmpty()) {
        Panel1->setVisible(incluiTituloPagar());
        resize(width(), incluiTituloPagar() ? 399 : 242);
        Panel2->setVisible(gerarTitulo);
        Vencimento_Pagar->setVisible(gerarTitulo);
        LabelVencimentoPagar->setVisible(gerarTitulo);
        GroupBox1->setTitle(gerarTitulo ? "Título a Pagar" : "Nota de Entrada");
        if (gerarTitulo) Vencimento_Pagar->setDate(lista_->vencimento_pagar.date());
        else resize(width(), 242);
    }
    // Comes after the block above so that it has the last word: when Q_Terceiros has rows, only
    // the receivable side is shown, whatever the settings gave.
    if (!lista_->Q_Terceiros->isEmpty()) {
        Panel1->setVisible(false);
        Panel2->setVisible(true);
        resize(width(), 239);
    }
}

// Shows the description of the cost object. A code that is not found is erased together with its
// description, so an unknown code does not stay in the field; an empty field is left without a
// search.
void TF_Fretes_CTRC_Titulo::CustoExit(ui::Edit* campo, ui::Label* descricao) {
    if (campo->text().trimmed().isEmpty()) return;
    const QVariant d = BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", {}, campo->text().trimmed());
    if (d.isNull()) {
        campo->clear();
        descricao->setCaption({});
    } else {
        descricao->setCaption(d.toString());
    }
}

void TF_Fretes_CTRC_Titulo::EspecieExit() {
    if (Edit3->text().trimmed().isEmpty()) return;
    const QVariant d = BuscaValor("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", {}, Edit3->text().trimmed());
    if (d.isNull()) {
        Edit3->clear();
        Label6->setCaption({});
    } else {
        Label6->setCaption(d.toString());
    }
}

// Works in three steps: look up the description and erase an unknown code, apply the account's
// rule to the cost object, then warn if the account cannot be used. The rule must run even for an
// empty field, because that is what closes the account read earlier.
void TF_Fretes_CTRC_Titulo::ContaExit(ui::Edit* campo, ui::Label* descricao, char tipo) {
    if (!campo->text().trimmed().isEmpty()) {
        const QVariant d = BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", {}, campo->text().trimmed());
        if (d.isNull()) {
            campo->clear();
            descricao->setCaption({});
        } else {
            descricao->setCaption(d.toString());
        }
    }
    if (plano_contas_unificado == 1) verifica_conta_contabil(tipo, campo);
    // The field may have been typed empty or erased above; either way there is no account state to
    // check.
    if (campo->text().trimmed().isEmpty()) return;
    db::Query estado;
    if (plano_contas_unificado != 0) {
        // Under the unified chart the account must also belong to the company and have no child
        // accounts. A parent account therefore gives no row, just like one of a foreign company.
        estado.setSql(QString("SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM KORVA_GER.EMPENHO E JOIN KORVA_FIS.CONTA_CONTABIL"
                              " CC ON CC.CONTA = E.CODIGO_EMPENHO\n WHERE E.CODIGO_EMPENHO = :C AND ") +
                      kContaDaEmpresa + " AND korva_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0");
        estado.paramByName("EMPRESA").setValue(lista_->DBLookupComboBox1->keyValue());
    } else {
        estado.setSql("SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM KORVA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :C");
    }
    estado.paramByName("C").setValue(campo->text().trimmed());
    estado.open();
    // No row counts as both inactive and not financial, so such an account brings up both
    // messages.
    const bool ativo = !estado.isEmpty() && estado.fieldByName("ATIVO").asInteger() != 0;
    const bool financeiro = !estado.isEmpty() && estado.fieldByName("TIPO_EMPENHO_FINANCEIRO").asInteger() != 0;
    const bool contabil = plano_contas_unificado != 0;
    if (!ativo) ui::showMessage(contabil ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", ui::MessageKind::Warning);
    if (!financeiro)
        ui::showMessage(contabil ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
                        ui::MessageKind::Warning);
    // Focus goes back only to an enabled field; an account fixed by the cargo nature is disabled
    // and just gets the warning.
    if ((!ativo || !financeiro) && campo->isEnabled()) campo->setFocus();
}

// Reads the account into Q_ContaContabil and sets the cost object of the same side accordingly. It
// uses the read-only state of the field, separate from the enabled state that FormShow sets for
// codes fixed by the cargo nature.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(char tipo, ui::Edit* conta) {
    // An empty account has no rule; a text that is no number is refused with a message, not a conversion error.
    // Either way the other side's account read before is no rule for this one.
    Q_ContaContabil->close();
    const QString texto = conta->text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok) {
        ui::showMessage("Conta Contábil inválida: " + texto, ui::MessageKind::Warning);
        return;
    }
    Q_ContaContabil->close();
    Q_ContaContabil->paramByName("codigo_empenho").setValue(numero);
    Q_ContaContabil->paramByName("EMPRESA").setValue(lista_->DBLookupComboBox1->keyValue());
    Q_ContaContabil->open();
    ui::Edit* custo = tipo == 'P' ? Edit1 : Edit2;
    ui::Label* descricao = tipo == 'P' ? Label2 : Label4;
    ui::SpeedButton* botao = tipo == 'P' ? SpeedButton17 : SpeedButton1;
    const char* fixo = tipo == 'P' ? "OBJETO_CUSTO_PAGAR" : "OBJETO_CUSTO_RECEBER";
    // A cost object fixed by the cargo nature outranks the account's rule. Without this return,
    // the branches below could clear the fixed code or turn its lookup button on again.
    if (!Q_NaturezaCarga->isEmpty() && !Q_NaturezaCarga->fieldByName(fixo).isNull()) return;
    const int centro = Q_ContaContabil->isEmpty() ? 0 : int(Q_ContaContabil->fieldByName("POSSUI_CENTRO_CUSTO").asInteger());
    const int objetos = Q_ContaContabil->isEmpty() ? 0 : int(Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger());
    // Cost center 1 with one linked cost object fills that code and locks the field. Cost center 1
    // with three, or with none, leaves the field open. Cost center 0, or an account not found for
    // the company, clears and locks it.
    if (centro == 1 && objetos == 1) {
        custo->setText(Q_ContaContabil->fieldByName("CODIGO_OBJETO_CUSTO").asString());
        CustoExit(custo, descricao);
        botao->setEnabled(false);
        custo->setReadOnly(true);
    } else if (centro != 0) {
        botao->setEnabled(true);
        custo->setReadOnly(false);
    } else {
        custo->clear();
        descricao->setCaption({});
        botao->setEnabled(false);
        custo->setReadOnly(true);
    }
}

// Compares with the date of the server rather than that of the workstation. If the server says the
// 10th, the 9th is refused and the 10th passes.
void TF_Fretes_CTRC_Titulo::VencimentoExit(ui::DateEdit* campo) {
    // Dates are compared: a due date of today is valid.
    if (DataHoraServidor().date() > campo->date()) {
        ui::showMessage("Data Inválida para o Vencimento", ui::MessageKind::Information);
        campo->setFocus();
    }
}

// Copies both sides into the list, including fields on a hidden panel, as codes and texts without
// their descriptions. An invalid date is skipped, so the list keeps the due date it had.
void TF_Fretes_CTRC_Titulo::B_OKClick() {
    lista_->objeto_custo = Edit1->text();
    lista_->observacao = Memo1->toPlainText();
    // A valid date with an empty QTime becomes midnight of that day, so the list gets no time of
    // day.
    if (Vencimento_Pagar->date().isValid()) lista_->vencimento_pagar = QDateTime(Vencimento_Pagar->date(), QTime());
    lista_->empenho_pagar = Edit5->text();
    lista_->objeto_custo_receber = Edit2->text();
    lista_->especie_cobranca_receber = Edit3->text();
    if (Vencimento_Receber->date().isValid())
        lista_->vencimento_receber = QDateTime(Vencimento_Receber->date(), QTime());
    lista_->observacao_receber = Memo2->toPlainText();
    lista_->empenho_receber = Edit4->text();
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

// Closes without touching the list, so its title data stay as they were before the dialog opened.
void TF_Fretes_CTRC_Titulo::B_CancelaClick() {
    setActiveControl(nullptr);
    setModalResult(ui::mrCancel);
}
