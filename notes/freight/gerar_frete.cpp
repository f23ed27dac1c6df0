/*
 * Makes the freight bills for the invoices selected in the invoice form and then shows them in the
 * bill list. FormShow adds up the weights of the selection and picks one of two modes from the
 * company's parameters: manual, with a freight price and weight to fill in, or automatic, with
 * totals taken from the orders. Exit handlers turn typed codes into captions, and the lookups
 * reuse them. SpeedButton1Click checks the required fields, stores the selected invoices in id
 * list 1 and calls the database procedure that creates the bills. The form needs the invoice form
 * open for its selection and company, and the load form for the load.
 */
#include "notes/freight/gerar_frete.h"

#include <QVBoxLayout>

#include "framework/global_form.h"
#include "framework/korva.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/pesquisa_frete.h"
#include "notes/invoiced/faturamento.h"
#include "notes/invoiced/nota_faturada.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_GerarFrete* F_GerarFrete = nullptr;

namespace {

// The default database must already be set when this is called, since the pointer is dereferenced
// directly.
db::Database& base() { return *db::defaultDatabase(); }

// The caller owns the query; the ones kept as members are deleted in the destructor.
db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

// Gross weight added to an order line for its packaging and tare, unless the product is of class 'CCO'.
const char* const kEmbalagem =
    "CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0 ELSE NVL(IP.EMBALAGEM_INDIVIDUAL, 0) *"
    " NVL(IP.QUANTIDADE_EMBALAGEM, 0) + NVL(EB.PESO, 0) + NVL(IP.TARA_PRODUCAO, 0) END";

// Builds the query of the automatic mode: gross weight and freight value for each order of the
// load that is in id list 0. An order's freight repeats on each of its weight lines, so it is
// taken with MAX: 300 over three lines stays 300, where SUM would give 900. Orders without item
// lines drop out through the inner join.
QString sqlFretePedido() {
    // Weight lines come from two branches that exclude each other. With packaging worth 8, lots of
    // 100 (own tare 5) and 120 (no tare) give 105 + 128 = 233. An item without lots, weight 220
    // and quantity 3, gives 220 + 8 * 3 = 244. NOT EXISTS keeps an item with lots from being
    // counted twice, and UNION ALL keeps equal lines that UNION would merge.
    const QString linhas =
        QString("SELECT IP.SEQUENCIAL_PEDIDO, NVL(IPL.PESO, 0) + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0"
                " WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL ELSE ") +
        kEmbalagem +
        " END PESO_BRUTO\n"
        "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE IPL JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO ="
        " IPL.SEQUENCIAL_ITEM_PEDIDO\n  LEFT JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA\n"
        "  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_VEN.EMBALAGEM EB ON EB.CODIGO_EMBALAGEM = IP.CODIGO_EMBALAGEM\n"
        "UNION ALL\n"
        "SELECT IP.SEQUENCIAL_PEDIDO, NVL(IP.QUANTIDADE_PESO, 0) + (" +
        kEmbalagem +
        ") * NVL(IP.QUANTIDADE_FATURAR, 0)\n  FROM KORVA_VEN.ITEM_PEDIDO IP\n"
        "  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_VEN.EMBALAGEM EB ON EB.CODIGO_EMBALAGEM = IP.CODIGO_EMBALAGEM\n"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE X WHERE X.SEQUENCIAL_ITEM_PEDIDO ="
        " IP.SEQUENCIAL_ITEM_PEDIDO)";
    // One row per order (an order listed twice in id list 0 counts once), the totals repeated on each.
    return "SELECT G.*, COUNT(*) OVER () QUANTIDADE_PEDIDO, SUM(G.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL,"
           " SUM(G.VALOR_FRETE) OVER () VALOR_FRETE_TOTAL FROM (\n"
           "SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.NOME CLIENTE, C.UF,"
           " MAX(NVL(P.VALOR_FRETE, 0)) VALOR_FRETE, SUM(L.PESO_BRUTO) PESO_BRUTO\n"
           "  FROM KORVA_VEN.ROMANEIO R JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
           "  JOIN (" + linhas + ") L ON L.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
           "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
           " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
           "   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
           " GROUP BY R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.NOME, C.UF) G";
}

}  // namespace

// Registers itself in the global pointer, builds the fields and wires the handlers. The member
// queries get their text here and are opened later, once their parameters are known.
TF_GerarFrete::TF_GerarFrete(QWidget* owner) : TF_Single_Form(owner, "F_GerarFrete") {
    F_GerarFrete = this;
    setCaption("Gerar Frete");
    Q_Parametros = consulta("SELECT CALCULA_FRETE_AUTOMATICO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
    // Without a GROUP BY the sums give exactly one row, and NVL makes it zero when nothing
    // matches, so FormShow reads it without testing for an empty result. A null SITUACAO is read
    // as 'G' because NOT IN would otherwise drop the invoice.
    Q_Peso = consulta(
        "SELECT NVL(SUM(I.PESO), 0) PESO_NOTA, NVL(SUM(I.QUANTIDADE), 0) QTDE_ITENS FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I,"
        " KORVA_MAT.NOTA_SAIDA N\n WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_NOTA_SAIDA ="
        " N.SEQUENCIAL_NOTA_SAIDA\n   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')");
    // Depends on more than its parameter: id list 0 must hold the selected orders before it is
    // opened.
    Q_FretePedidoAutomatico = consulta(sqlFretePedido());
    Q_Transportadora = consulta(
        "SELECT RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T");

    // Creates a labelled number field. Codes use 0 decimals, money 2 and weights 3; any count
    // other than 0 or 2 gets the three-decimal format, so a new precision needs its own case here.
    auto numero = [this](QBoxLayout* linha, const QString& rotulo, const QString& nome, int casas) {
        auto* e = ui::labelled(linha, rotulo, new ui::NumericEdit(this, nome));
        e->decimalPlaces = casas;
        e->setDisplayFormat(casas == 0 ? "0" : casas == 2 ? ",0.00" : ",0.000");
        return e;
    };
    auto rotulo = [this](QBoxLayout* linha, const QString& nome) {
        auto* l = new ui::Label(this, nome);
        linha->addWidget(l, 1);
        return l;
    };
    auto botao = [](QWidget* pai, QBoxLayout* linha, const QString& nome) {
        auto* b = new ui::SpeedButton(pai, nome, "...");
        linha->addWidget(b);
        return b;
    };
    auto* rem = new ui::GroupBox(this, "GroupBox1", "Remetente");
    corpo->addWidget(rem);
    auto* lr = new QHBoxLayout(rem);
    NumEdit1 = numero(lr, "Entidade", "NumEdit1", 0);
    b_Entidade_Remetente = new ui::SpeedButton(rem, "b_Entidade_Remetente", "...");
    lr->addWidget(b_Entidade_Remetente);
    Label1 = rotulo(lr, "Label1");
    Label11 = rotulo(lr, "Label11");

    GroupBox3 = new ui::GroupBox(this, "GroupBox3", "Composição do Frete");
    corpo->addWidget(GroupBox3);
    auto* g3 = new QVBoxLayout(GroupBox3);
    MovrenRadioGroup1 = new ui::RadioGroup(GroupBox3, "MovrenRadioGroup1");
    // The order of the items is part of the data: the index is sent as quem_paga, 0 for Pago and 1
    // for A Pagar.
    MovrenRadioGroup1->setItems({"Pago", "A Pagar"});
    g3->addWidget(MovrenRadioGroup1);
    auto* l = ui::addRow(g3);
    NumEdit2 = numero(l, "Preço Frete", "NumEdit2", 0);
    B_Cidade_Destino = botao(GroupBox3, l, "B_Cidade_Destino");
    Label2 = rotulo(l, "Label2");
    Label9 = rotulo(l, "Label9");
    NumEdit6 = numero(l, "Valor / Tonelada", "NumEdit6", 2);
    l = ui::addRow(g3);
    NumEdit3 = numero(l, "Natureza Carga", "NumEdit3", 0);
    B_NaturezaCarga = botao(GroupBox3, l, "B_NaturezaCarga");
    Label3 = rotulo(l, "Label3");
    l = ui::addRow(g3);
    // Shows the computed weight and is sent as peso_nota. It is disabled so that the figure stays
    // what the invoices or orders gave; the user's own weight goes in the field next to it.
    NumEdit4 = numero(l, "Peso Notas", "NumEdit4", 3);
    NumEdit4->setEnabled(false);
    // Starts equal to the computed weight, may be changed by the user and is sent separately as
    // considerar_peso.
    NumEdit5 = numero(l, "Considerar Peso", "NumEdit5", 3);
    NumEdit7 = numero(l, "Qtde Itens", "NumEdit7", 3);
    NumEdit7->setEnabled(false);
    l = ui::addRow(g3);
    Edit1 = ui::labelled(l, "Transportadora", new ui::Edit(this, "Edit1"));
    b_transportadora = botao(GroupBox3, l, "b_transportadora");
    Label16 = rotulo(l, "Label16");

    // Takes the place of GroupBox3 in automatic mode; FormShow leaves one of the two visible. Each
    // has its own cargo nature field, and SpeedButton1Click reads the one that belongs to the
    // mode.
    GroupBox4 = new ui::GroupBox(this, "GroupBox4", "Composição do Frete");
    corpo->addWidget(GroupBox4);
    auto* g4 = new QVBoxLayout(GroupBox4);
    cxRadioGroup1 = new ui::RadioGroup(GroupBox4, "cxRadioGroup1");
    // The index plus 1 is the freight type sent to the procedure, so the order must match the
    // numbering of PRECO_FRETE: 1 meat, 2 flour, 3 tallow.
    cxRadioGroup1->setItems({"Carne", "Farinha", "Sebo"});
    g4->addWidget(cxRadioGroup1);
    l = ui::addRow(g4);
    NumEdit9 = numero(l, "Natureza Carga", "NumEdit9", 0);
    SpeedButton4 = botao(GroupBox4, l, "SpeedButton4");
    Label22 = rotulo(l, "Label22");

    auto* obs = new ui::GroupBox(this, "GroupBox5", "Observações");
    corpo->addWidget(obs);
    auto* go = new QHBoxLayout(obs);
    Memo1 = new ui::Memo(obs, "Memo1");
    Memo1->setMaxLength(200);
    go->addWidget(Memo1, 1);
    B_InsereObservacao = new ui::SpeedButton(obs, "B_InsereObservacao", "...", "Insere Observação Padrão (F8)");
    SpeedButton2 = new ui::SpeedButton(obs, "SpeedButton2", "...", "Insere Observação de Transporte");
    go->addWidget(B_InsereObservacao);
    go->addWidget(SpeedButton2);
    SpeedButton1 = ToolBar1->adicionaBotao("SpeedButton1", "Gerar Frete");

    NumEdit1->onExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit2->onExit = [this](QObject*) { NumEdit2Exit(); };
    // Both cargo nature fields share one handler, which is told the field and the label to work
    // on.
    NumEdit3->onExit = [this](QObject*) { NaturezaExit(NumEdit3, Label3); };
    NumEdit9->onExit = [this](QObject*) { NaturezaExit(NumEdit9, Label22); };
    Edit1->onExit = [this](QObject*) { Edit1Exit(); };
    B_InsereObservacao->onClick = [this](QObject*) { B_InsereObservacaoClick(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    Memo1->onKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F8) B_InsereObservacaoClick();
    };
    b_Entidade_Remetente->onClick = [this](QObject*) { b_Entidade_RemetenteClick(); };
    B_Cidade_Destino->onClick = [this](QObject*) { B_Cidade_DestinoClick(); };
    B_NaturezaCarga->onClick = [this](QObject*) { NaturezaClick(NumEdit3, Label3); };
    SpeedButton4->onClick = [this](QObject*) { NaturezaClick(NumEdit9, Label22); };
    b_transportadora->onClick = [this](QObject*) { b_transportadoraClick(); };
    // F3 in a field runs its lookup (through its button: a locked sender has none).
    const std::pair<ui::Edit*, ui::SpeedButton*> f3[] = {{NumEdit1, b_Entidade_Remetente},
                                                         {NumEdit2, B_Cidade_Destino},
                                                         {NumEdit3, B_NaturezaCarga},
                                                         {NumEdit9, SpeedButton4},
                                                         {Edit1, b_transportadora}};
    for (const auto& [campo, b] : f3)
        campo->onKeyDown = [b](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_F3 && b->isEnabled()) b->click();
        };
    finishCreate();
}

// The global pointer is reset only if it still points here, so destroying an older instance does
// not unregister a newer one.
TF_GerarFrete::~TF_GerarFrete() {
    runDestroy();
    for (db::Query* q : {Q_Parametros, Q_Peso, Q_FretePedidoAutomatico, Q_Transportadora}) delete q;
    if (F_GerarFrete == this) F_GerarFrete = nullptr;
}

// The company of the invoice row the cursor is on, or null without the invoice form. Code that
// moves that cursor has to put it back, or this answers for another row.
QVariant TF_GerarFrete::empresa() const {
    return F_Nota_Faturada ? F_Nota_Faturada->Q_Nota_Fiscal->fieldByName("CODIGO_EMPRESA").value() : QVariant();
}

// The load currently selected in the load form, or null when that form does not exist.
QVariant TF_GerarFrete::romaneio() const {
    return F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").value() : QVariant();
}

// Fills the form from the invoices selected at that moment; a selection changed later is not added
// up again, although SpeedButton1Click reads it afresh.
void TF_GerarFrete::FormShow() {
    TF_Single_Form::FormShow();
    Q_Parametros->close();
    Q_Parametros->paramByName("E").setValue(empresa());
    Q_Parametros->open();
    // A company without a parameter row works in manual mode.
    automatico = !Q_Parametros->isEmpty() && Q_Parametros->fieldByName("CALCULA_FRETE_AUTOMATICO").asInteger() != 0;
    cxRadioGroup1->setItemIndex(0);
    db::Query& notas = *F_Nota_Faturada->Q_Nota_Fiscal;
    // The loop moves the cursor of the invoice form's own query, so its place is kept and restored
    // afterwards.
    const db::Bookmark volta = notas.bookmark();
    double peso = 0, itens = 0;
    // Emptied before the loop fills it; orders left from an earlier run would otherwise be added
    // to the totals.
    if (automatico) LimpaClausulaIn(0);
    for (db::Bookmark b : F_Nota_Faturada->DBGrid1->selectedRows()) {
        notas.gotoBookmark(b);
        // The query is closed and opened again for each invoice so that it runs with the new
        // parameter value.
        Q_Peso->close();
        Q_Peso->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(notas.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
        Q_Peso->open();
        peso += Q_Peso->fieldByName("PESO_NOTA").asFloat();
        itens += Q_Peso->fieldByName("QTDE_ITENS").asFloat();
        if (automatico) InsereClausulaIn(0, notas.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    }
    // Must come before the sender search below, which asks empresa() and so depends on the current
    // row.
    notas.gotoBookmark(volta);
    NumEdit7->setValue(itens);
    if (automatico) {
        Q_FretePedidoAutomatico->close();
        Q_FretePedidoAutomatico->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio());
        Q_FretePedidoAutomatico->open();
        if (!Q_FretePedidoAutomatico->isEmpty()) {
            // The totals are repeated on each row, so the first one is enough. Two orders of 233
            // and 244 put 477 in both weight fields.
            NumEdit4->setValue(Q_FretePedidoAutomatico->fieldByName("PESO_BRUTO_TOTAL").asFloat());
            NumEdit5->setValue(Q_FretePedidoAutomatico->fieldByName("PESO_BRUTO_TOTAL").asFloat());
            // In this mode the field holds the summed freight of the orders rather than a price
            // per tonne, and it goes to the procedure as valor_frete.
            NumEdit6->setValue(Q_FretePedidoAutomatico->fieldByName("VALOR_FRETE_TOTAL").asFloat());
            Edit1->setText(Q_FretePedidoAutomatico->fieldByName("SEQUENCIAL_TRANSPORTADORA").asString());
            Edit1Exit();
        }
        GroupBox3->setVisible(false);
        GroupBox4->setVisible(true);
    } else {
        // In manual mode the net weights of the invoice items are used as they are, without
        // packaging or tare. The price per tonne comes later, from the freight price code.
        NumEdit4->setValue(peso);
        NumEdit5->setValue(peso);
        GroupBox3->setVisible(true);
        GroupBox4->setVisible(false);
    }
    const QVariant frete = base().connection().scalar(
        "SELECT FRETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R", {{"R", romaneio()}});
    // 'E' selects Pago; any other value, including null, selects A Pagar.
    MovrenRadioGroup1->setItemIndex(frete.toString() == "E" ? 0 : 1);
    // The sender is the entity registered under the company's own tax number. MIN settles on one
    // when several entities share that number, and gives null when there is none.
    const QVariant remetente = base().connection().scalar(
        "SELECT MIN(EN.ID_ENTIDADE) FROM KORVA_VEN.ENTIDADE EN, KORVA_FIS.EMPRESA EM WHERE EN.CPF_CNPJ = EM.CGC"
        " AND EM.CODIGO_EMPRESA = :E",
        {{"E", empresa()}});
    // A sender found this way is shown and locked together with its button. Otherwise the field
    // stays open, and SpeedButton1Click insists on a value.
    if (!remetente.isNull()) {
        NumEdit1->setValue(remetente.toDouble());
        NumEdit1Exit();
        NumEdit1->setEnabled(false);
        ui::setColor(NumEdit1, Qt::lightGray);
        b_Entidade_Remetente->setEnabled(false);
    }
}

// Offers the entities whose types are in the setup of the connected database user. DISTINCT is
// needed because an entity related to several of those types would be listed once for each.
void TF_GerarFrete::b_Entidade_RemetenteClick() {
    const QVariant v = PesquisaFrete(
        "SELECT DISTINCT E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\","
        " E.CPF_CNPJ \"CPF / CNPJ\"\n  FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.RELACIONAMENTO_ENTIDADE R,"
        " KORVA_VEN.ITEM_SETUP_ENTIDADE I, KORVA_VEN.SETUP_ENTIDADE S\n WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"
        " AND I.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE"
        " AND S.USERNAME = USER\n ORDER BY 2",
        1, 2, 1);
    if (v.isNull()) return;
    NumEdit1->setValue(v.toDouble());
    NumEdit1Exit();
}

void TF_GerarFrete::B_Cidade_DestinoClick() {
    // This local variable hides the method of the same name, hence the explicit this-> in the next
    // line.
    db::Params empresa;
    empresa.add("EMPRESA", this->empresa());
    const QVariant v = PesquisaFrete(
        "SELECT ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\", DECODE(TIPO_FRETE, 1, 'CARNE', 2,"
        " 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM KORVA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = :EMPRESA"
        " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE",
        1, 2, 1, empresa);
    if (v.isNull()) return;
    NumEdit2->setFocus();
    // The value is set first because the exit handler reads it from the field to fetch
    // description, type and price.
    NumEdit2->setValue(v.toDouble());
    NumEdit2Exit();
}

// Serves both cargo nature fields. Natures marked 'I' are left out, and a null situation counts as
// active.
void TF_GerarFrete::NaturezaClick(ui::NumericEdit* campo, ui::Label* descricao) {
    const QVariant v = PesquisaFrete("SELECT ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM"
                                     " KORVA_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY 1",
                                     1, 2, 1);
    if (v.isNull()) return;
    campo->setValue(v.toDouble());
    NaturezaExit(campo, descricao);
}

// Column 2 of the search, the code, is what comes back. Edit1Exit must follow, since it loads the
// carrier row that SpeedButton2Click later examines.
void TF_GerarFrete::b_transportadoraClick() {
    Edit1->setFocus();
    // Only carriers that take the subcontracting remark are offered; a code typed by hand is not restricted.
    const QVariant v = PesquisaPalavra(this,
                                       "SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM"
                                       " KORVA_VEN.TRANSPORTADORA WHERE ACEITA_OBS_SUBCONTRATO = 1"
                                       " AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1",
                                       2);
    if (v.isNull()) return;
    Edit1->setText(v.toString());
    Edit1Exit();
}

// Zero stands for an empty field and clears both captions. Otherwise Label1 gets the name and
// Label11 the state, which is reached through the postal code of the client linked to the entity.
void TF_GerarFrete::NumEdit1Exit() {
    if (NumEdit1->value() == 0) {
        Label1->setCaption({});
        Label11->setCaption({});
        return;
    }
    Label1->setCaption(BuscaValor("KORVA_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", {}, NumEdit1->value()).toString());
    // MIN reduces several clients of one entity to a single state; with no match it returns null,
    // which shows as an empty caption.
    Label11->setCaption(base().connection().scalar(
        "SELECT MIN(CI.UF) FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI WHERE C.ID_ENTIDADE = :E"
        " AND CE.CEP = C.CEP AND CI.ID_CIDADE = CE.ID_CIDADE",
        {{"E", NumEdit1->value()}}).toString());
}

// Loads a freight price and copies its value into NumEdit6. A zero code is allowed and clears what
// the previous price had filled in.
void TF_GerarFrete::NumEdit2Exit() {
    if (NumEdit2->value() == 0) {
        Label2->setCaption({});
        Label9->setCaption({});
        NumEdit6->clear();
        return;
    }
    // The company is part of the condition, so a price code of another company is treated as not
    // found.
    const db::ResultSet r = base().connection().select(
        "SELECT COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE FROM KORVA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :P"
        " AND CODIGO_EMPRESA = :E",
        {{"P", NumEdit2->value()}, {"E", empresa()}});
    // A price row without a description is refused like a missing one.
    if (r.rows.isEmpty() || r.rows.first()[0].toString().isEmpty()) {
        ui::showMessage("Código preço frete inválido!", ui::MessageKind::Error);
        NumEdit2->setFocus();
        // Ends whatever called this handler, so the captions and price below are not touched for
        // an invalid code.
        throw ui::Abort();
    }
    Label2->setCaption(r.rows.first()[0].toString());
    // The empty first entry makes the index equal to the stored type: 2 gives FARINHA. Types
    // outside 1 to 3 leave the caption empty.
    static const QStringList tipos = {"", "CARNE", "FARINHA", "SEBO"};
    const int t = r.rows.first()[1].toInt();
    Label9->setCaption(t >= 1 && t <= 3 ? tipos[t] : QString());
    NumEdit6->setValue(r.rows.first()[2].toDouble());
}

void TF_GerarFrete::NaturezaExit(ui::NumericEdit* campo, ui::Label* descricao) {
    descricao->setCaption(campo->value() == 0 ? QString()
                                              : BuscaValor("KORVA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA",
                                                           {}, campo->value()).toString());
}

// Loads the carrier row and leaves the query open on purpose of reuse: SpeedButton2Click reads
// from it whether the carrier accepts the remark. An empty field and "0" both mean no carrier.
void TF_GerarFrete::Edit1Exit() {
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty() || t == "0") {
        Label16->setCaption({});
        return;
    }
    Q_Transportadora->close();
    Q_Transportadora->paramByName("T").setValue(t.toDouble());
    Q_Transportadora->open();
    if (!Q_Transportadora->isEmpty()) Label16->setCaption(Q_Transportadora->fieldByName("RAZAO_SOCIAL").asString());
}

// Replaces the whole remark with the company's standard text, whereas SpeedButton2Click adds to
// what is there. Without a standard text the remark is left unchanged.
void TF_GerarFrete::B_InsereObservacaoClick() {
    const QString texto = base().connection().scalar(
        "SELECT OBSERVACAO_CTRC FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}}).toString();
    if (texto.isEmpty()) {
        ui::showMessage("Observação não cadastrada", ui::MessageKind::Error);
        return;
    }
    Memo1->setText(texto);
}

// Adds the subcontracting remark with the carrier's name and the vehicle of the load. It depends
// on Edit1Exit having loaded the carrier, since both the permission and the name come from there.
void TF_GerarFrete::SpeedButton2Click() {
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty() || t == "0") {
        ui::showMessage("Informe a Transportadora!", ui::MessageKind::Warning);
        Edit1->setFocus();
        return;
    }
    if (!Q_Transportadora->active() || Q_Transportadora->isEmpty() ||
        Q_Transportadora->fieldByName("ACEITA_OBS_SUBCONTRATO").asInteger() == 0) {
        ui::showMessage("Observação não permitida para esta Transportadora! ", ui::MessageKind::Information);
        Edit1->setFocus();
        return;
    }
    const db::ResultSet r = base().connection().select(
        "SELECT MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
        {{"R", romaneio()}});
    // Three null values stand in when the load has no row, so the indexes 0 to 2 below exist and
    // the vehicle data come out blank.
    const QVector<QVariant> v = r.rows.isEmpty() ? QVector<QVariant>(3) : r.rows.first();
    Memo1->setText(Memo1->text() + "TRANSPORTE SUBCONTRATADO COM " + Label16->caption() +
                   ", PROPRIETARIA DO VEICULO MARCA " + v[0].toString() + ", PLACA " + v[1].toString() + ", UF " +
                   v[2].toString());
}

// Checks the input, hands the selected invoices over through id list 1, creates the bills and
// opens their list. A refused check returns with the form still open, so the user can correct the
// field and press the button again.
void TF_GerarFrete::SpeedButton1Click() {
    // The sender and cargo nature are required; an empty carrier goes as null.
    if (NumEdit1->value() == 0) {
        ui::showMessage("Informe o Remetente!", ui::MessageKind::Warning);
        // A sender locked by FormShow cannot take the focus, so the state is tested first.
        if (NumEdit1->isEnabled()) NumEdit1->setFocus();
        return;
    }
    // Each mode has its own field; the other one is in the hidden group box.
    ui::NumericEdit* natureza = automatico ? NumEdit9 : NumEdit3;
    if (natureza->value() == 0) {
        ui::showMessage("Informe a Natureza da Carga!", ui::MessageKind::Warning);
        natureza->setFocus();
        return;
    }
    db::Query& notas = *F_Nota_Faturada->Q_Nota_Fiscal;
    const db::Bookmark volta = notas.bookmark();
    // The call below has no parameter for invoices; the selection is stored in this list instead.
    // It is emptied first so that invoices of an earlier run are not included.
    LimpaClausulaIn(1);
    for (db::Bookmark b : F_Nota_Faturada->DBGrid1->selectedRows()) {
        notas.gotoBookmark(b);
        InsereClausulaIn(1, notas.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    }
    // Restores the row before empresa() is asked for the list's company further down.
    notas.gotoBookmark(volta);
    const QString transportadora = Edit1->text().trimmed();
    bool ok = false;
    const double codigoTransportadora = transportadora.toDouble(&ok);
    // An empty carrier is accepted and becomes null below, while a text such as "12A" is refused
    // here instead of being sent as 0.
    if (!transportadora.isEmpty() && !ok) {
        ui::showMessage("Transportadora inválida: " + transportadora, ui::MessageKind::Warning);
        Edit1->setFocus();
        return;
    }
    {
        // The inner scope destroys the query before the bill list opens.
        db::Query bloco;
        // The commit sits in the same block as the call: if the procedure raises an error, the
        // commit is not reached; if it succeeds, the bills are permanent before the list is shown.
        bloco.setSql("begin\n korva_pec.pkg_frete_ctrc.gerar_frete(:sequencial_romaneio, :id_entidade_remetente, "
                     ":id_preco_frete, :id_natureza_carga, :quem_paga, :observacao, :sequencial_transportadora, "
                     ":considerar_peso, :valor_frete, :peso_nota, :tipo_frete);\n commit;\nend;");
        bloco.paramByName("sequencial_romaneio").setValue(romaneio().toDouble());
        bloco.paramByName("id_entidade_remetente").setValue(NumEdit1->value());
        // Zero when no freight price was entered, as in automatic mode, where the field is not
        // shown.
        bloco.paramByName("id_preco_frete").setValue(NumEdit2->value());
        bloco.paramByName("id_natureza_carga").setValue(natureza->value());
        bloco.paramByName("quem_paga").setValue(double(MovrenRadioGroup1->itemIndex()));
        bloco.paramByName("observacao").setValue(Memo1->text());
        // The null carries the type double, so the parameter stays numeric whether or not a
        // carrier was given.
        bloco.paramByName("sequencial_transportadora")
            .setValue(transportadora.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(codigoTransportadora));
        bloco.paramByName("considerar_peso").setValue(NumEdit5->value());
        bloco.paramByName("valor_frete").setValue(NumEdit6->value());
        bloco.paramByName("peso_nota").setValue(NumEdit4->value());
        // The radio index starts at 0 and the freight types at 1: Farinha has index 1 and is sent
        // as 2.
        bloco.paramByName("tipo_frete").setValue(double(cxRadioGroup1->itemIndex() + 1));
        bloco.execSQL();
    }
    {
        // The bills just made are the load's company's: the list opens there.
        TF_Fretes_CTRC lista(nullptr);
        // Set before showModal, which returns only after the user closes the list.
        lista.empresa_inicial = empresa();
        lista.showModal();
    }
    closeForm();
}
