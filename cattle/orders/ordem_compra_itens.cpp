/*
 * Edits one item of a cattle purchase order and holds the checks that run when an item is posted.
 * Showing the editor reads the adviser's commission rule and decides which fields are locked or
 * hidden; leaving the breed or species field fills in descriptions, the commission rate and, with
 * negotiated prices, the unit price. The before-post handler then validates the line against the
 * database and sets its price status. The after-post handler brings the order's discount rows into
 * line with the item's species. These parts meet through the item dataset and the globals
 * F_OrdemCompra and F_OrdemCompraDetalhe.
 */
#include "cattle/orders/ordem_compra_itens.h"

#include <QLocale>
#include <algorithm>
#include <QVBoxLayout>

#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// May be null while a line is posted; Q_Item_Ordem_Compra_GadoBeforePost tests it before looking
// at the justification box.
TF_OrdemCompraItens* F_OrdemCompraItens = nullptr;

namespace {
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Callers rely on control not coming back: several read rows[0] or the located record right after
// a refusal, with no return of their own.
[[noreturn]] void recusa(const QString& texto, ui::MessageKind k = ui::MessageKind::Warning) {
    ui::showMessage(texto, k);
    ui::silentAbort();
}
}  // namespace

// Without an adviser code or a matching commission type only the two flags are set to 0 and
// idEspecieComissao keeps what it had, so use that id only when utiliza is 1.
void ComissaoEspecie(const QString& codigoAssessor, TComissaoEspecie& c) {
    if (codigoAssessor.trimmed().isEmpty()) {
        c.utiliza = 0;
        c.permite_alterar_aliquota = 0;
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT T.ID_TIPO_COMISSAO, T.METODO_CALCULO, T.TIPO_VALOR_PERCENTUAL, "
        "NVL(T.ALTERAR_ALIQUOTA_NEGOCIACAO, 0) "
        "FROM KORVA_PEC.TIPO_COMISSAO T, KORVA_PEC.ASSESSOR_PECUARIO A, KORVA_VEN.ENTIDADE E WHERE "
        "E.CODIGO_ENTIDADE = :C "
        "AND A.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO",
        {{"C", codigoAssessor.trimmed()}});
    if (rs.rows.isEmpty()) {
        c.utiliza = 0;
        c.permite_alterar_aliquota = 0;
        return;
    }
    c.idEspecieComissao = rs.rows[0].value(0).toInt();
    // Both codes must match for rates per species to apply: P with E gives 1, while P with
    // anything else, or a null, gives 0. The permission to alter the rate is read independently,
    // so it can be 1 while utiliza is 0.
    c.utiliza = rs.rows[0].value(1).toString() == "P" && rs.rows[0].value(2).toString() == "E" ? 1 : 0;
    c.permite_alterar_aliquota = rs.rows[0].value(3).toInt();
}

// A missing row and a null rate both throw instead of returning 0, so an unregistered species
// cannot pass as one without commission; a stored 0 is returned as it is. Neither caller here
// catches the exception.
double aliquotaComissaoEspecie(int idTipoComissao, double idEspecieGado) {
    const db::ResultSet rs = conexao().select(
        "SELECT ALIQUOTA_COMISSAO FROM KORVA_PEC.TIPO_COMISSAO_ESPECIE WHERE ID_TIPO_COMISSAO = :T AND "
        "ID_ESPECIE_GADO = :E",
        {{"T", idTipoComissao}, {"E", idEspecieGado}});
    if (rs.rows.isEmpty() || rs.rows[0].value(0).isNull())
        throw std::runtime_error(
            QString("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                    "informadas nos itens no Tipo de Comissão [%1]")
                .arg(idTipoComissao)
                .toStdString());
    return rs.rows[0].value(0).toDouble();
}

TF_OrdemCompraItens::TF_OrdemCompraItens(QWidget* owner, db::DataSource* itens)
    : TF_DetailGrid5(owner, "F_OrdemCompraItens") {
    setCaption("Itens da Compra de Gado");
    auto* l1 = ui::addRow(Corpo);
    DBEdit5 = ui::labelled(l1, "Raça", new ui::DBEdit(this, "DBEdit5"));
    b_raca = new ui::SpeedButton(this, "b_raca", "...", "Pesquisa Raça");
    l1->addWidget(b_raca);
    DBText1 = new ui::DBText(this, "DBText1");
    l1->addWidget(DBText1, 1);
    DBEdit1 = ui::labelled(l1, "Espécie", new ui::DBEdit(this, "DBEdit1"));
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Espécie");
    l1->addWidget(SpeedButton12);
    DBText2 = new ui::DBText(this, "DBText2");
    l1->addWidget(DBText2, 1);
    auto* l2 = ui::addRow(Corpo);
    DBEdit2 = ui::labelled(l2, "Quantidade", new ui::DBEdit(this, "DBEdit2"));
    DBEdit3 = ui::labelled(l2, "Média de Peso", new ui::DBEdit(this, "DBEdit3"));
    Label7 = new ui::Label(this, "Label7");
    l2->addWidget(Label7);
    DBEditValorUnitario = ui::labelled(l2, "Valor Unitário", new ui::DBEdit(this, "DBEditValorUnitario"));
    auto* l3 = ui::addRow(Corpo);
    rdgFormaPagamento = new ui::DBRadioGroup(this, "rdgFormaPagamento", "Forma de Pagamento");
    rdgFormaPagamento->setItems({"A vista", "A prazo"});
    // Values pair with the captions by position, and the before-post quota check compares against
    // these same VI and PR codes.
    rdgFormaPagamento->setValues({"VI", "PR"});
    l3->addWidget(rdgFormaPagamento);
    DBEdit6 = ui::labelled(l3, "Comissáo (%)", new ui::DBEdit(this, "DBEdit6"));
    lblJustificativa = new ui::Label(this, "lblJustificativa", "Justificativa");
    Corpo->addWidget(lblJustificativa);
    mmJustificativa = new ui::DBMemo(this, "mmJustificativa");
    // The empty stretch added next has to stay the last entry of Corpo, because FormShow reaches
    // it as count() - 1.
    Corpo->addWidget(mmJustificativa, 1);
    // The fields stand together under the tool bar; any room left stays below them.
    Corpo->addStretch(1);
    // In this dataset "Código" is the species id (it is matched to ID_ESPECIE_GADO), while the
    // breed is held by code in CODIGO_RACA and by id in ID_RACA, which is filled only at post.
    DBEdit5->bind(itens, "CODIGO_RACA");
    DBEdit1->bind(itens, "Código");
    DBText1->bind(itens, "DESCRICAO_RACA");
    DBText2->bind(itens, "Espécie do Gado");
    DBEdit2->bind(itens, "Quantidade");
    DBEdit3->bind(itens, "Média de Peso");
    DBEditValorUnitario->bind(itens, "Valor Arroba");
    rdgFormaPagamento->bind(itens, "FORMA_PAGAMENTO");
    DBEdit6->bind(itens, "ALIQUOTA_COMISSAO");
    mmJustificativa->bind(itens, "JUSTIFICATIVA");
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit5->onExit = [this](QObject*) { DBEdit5Exit(); };
    b_raca->onClick = [this](QObject*) { b_racaClick(); };
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    // F3 clicks the search button beside the field. The enabled test makes the key obey the lock
    // that FormShow puts on the button, and the pointer is captured by copy because the loop
    // variables end with each pass.
    for (auto [edit, botao] : {std::pair{DBEdit5, b_raca}, {DBEdit1, SpeedButton12}})
        edit->onKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        };
    FirstTabField = DBEdit5;
    finishCreate();
}

// Sets the editor up for the line's current state. Nearly everything depends on whether the
// dataset is inserting or editing, so it must already be in that state when the window is shown.
void TF_OrdemCompraItens::FormShow() {
    TF_DetailGrid5::FormShow();
    TF_OrdemCompra* b = F_OrdemCompra;
    Label7->setText(b && b->Q_Parametro_Compra->active() && !b->Q_Parametro_Compra->isEmpty()
                        ? b->Q_Parametro_Compra->fieldByName("UNIDADE_COMPRA_TEXTO").asString()
                        : QString());
    // The rule is copied into members for DBEdit1Exit to use while the window is open. The
    // before-post handler does not use this copy but reads the rule again.
    TComissaoEspecie c;
    ComissaoEspecie(b ? b->MainTable->fieldByName("Código Assessor").asString() : QString(), c);
    idEspecieComissao = c.idEspecieComissao;
    utiliza = c.utiliza;
    permite_alterar_aliquota = c.permite_alterar_aliquota;
    DBEdit6->setVisible(utiliza == 1);
    const bool inclui = F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->habilitaBotaoInclui();
    // What identifies an item (breed, species, weight) stays as negotiated while a closed order is being
    // modified, or on an approved or received order that takes new items without negotiated species.
    const bool alterando = MainTable->state() == db::DataSetState::Edit;
    db::Query* o = b ? b->MainTable : nullptr;
    const bool modificacao = alterando && o && o->fieldByName("Situação").asString() == "FE" &&
                             o->fieldByName("ID_MODIFICA_OC").asFloat() > 0;
    db::Query* parametros = F_OrdemCompraDetalhe ? F_OrdemCompraDetalhe->Q_Parametros : nullptr;
    const bool especieNegociada = parametros && parametros->active() && !parametros->isEmpty() &&
                                  parametros->fieldByName("VALIDAR_ESPECIE_NEGOCIADA_OC").asInteger() != 0;
    // Both cases need an existing line in edit, so a line being inserted is not locked. For
    // example, editing a line of an order at FE with ID_MODIFICA_OC 12 locks breed, species,
    // weight and the new-item button; inserting one into that order does not.
    const bool trava = modificacao || (inclui && !especieNegociada && alterando);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, b_raca, DBEdit1, SpeedButton12, DBEdit3, B_Novo})
        w->setEnabled(!trava);
    if (Novo1) Novo1->setEnabled(!trava);
    if (!trava) DBEdit2->setEnabled(true);
    // Three conditions must hold together: no lock, a commission per species, and a commission
    // type that lets the rate be altered.
    DBEdit6->setEnabled(!trava && utiliza == 1 && permite_alterar_aliquota == 1);
    // Visibility here also decides obligation: the before-post handler demands a justification
    // exactly when this box is on screen, apart from its vLiberandoFaturamento exception. An old
    // line without a justification therefore does not ask for one, whereas a new line does when
    // inclui is true.
    const bool mostra = inclui && (MainTable->state() == db::DataSetState::Insert ||
                                   !MainTable->fieldByName("JUSTIFICATIVA").asString().trimmed().isEmpty());
    lblJustificativa->setVisible(mostra);
    mmJustificativa->setVisible(mostra);
    // The window is as tall as what it shows: the fields alone, or with the justification's box filling
    // the room below them. Its layout is settled first, so that a justification just hidden no longer
    // holds it taller.
    Corpo->setStretch(Corpo->count() - 1, mostra ? 0 : 1);
    layout()->invalidate();
    layout()->activate();
    // With the box shown the height is at least 344 and grows if the layout needs more: a minimum
    // of 300 gives 344, one of 380 gives 380. The width is kept.
    resize(width(), mostra ? std::max(344, layout()->minimumSize().height()) : layout()->sizeHint().height());
    // DBEdit1Exit tests the same two parameters before it fills in the price. The two tests must
    // agree, or the price would be disabled with nothing to fill it.
    const bool precoNegociado = b && b->parametroCompra("VALIDAR_COTA_OC") == 2 &&
                                b->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1;
    DBEditValorUnitario->setEnabled(!precoNegociado);
}

void TF_OrdemCompraItens::b_racaClick() {
    DBEdit5->setFocus();
    const QVariant v =
        PesquisaPrimeiraColuna("select codigo_raca \"Código\", descricao \"Descrição\" from korva_pec.raca");
    // A null result leaves the line as it was. Otherwise the exit handler is called directly,
    // since the focus is still in the field and the description would not be refreshed yet.
    if (v.isNull()) return;
    MainTable->fieldByName("CODIGO_RACA").setValue(v);
    DBEdit5Exit();
}

// Works as b_racaClick does. The list offers rows with ativo = 1, while a typed code is judged by
// DBEdit1Exit, where a null flag counts as active.
void TF_OrdemCompraItens::SpeedButton12Click() {
    DBEdit1->setFocus();
    const QVariant v = PesquisaPrimeiraColuna(
        "select id_especie_gado \"Código\", descricao \"Descrição\" from korva_pec.especie_gado where ativo "
        "= 1");
    if (v.isNull()) return;
    MainTable->fieldByName("Código").setValue(v);
    DBEdit1Exit();
}

// Only refreshes the description. An unknown code is not refused here but at post, so the user can
// still leave the field.
void TF_OrdemCompraItens::DBEdit5Exit() {
    db::Query& q = *MainTable;
    q.fieldByName("DESCRICAO_RACA")
        .setValue(conexao().scalar("SELECT DESCRICAO FROM KORVA_PEC.RACA WHERE CODIGO_RACA = :C",
                                   {{"C", q.fieldByName("CODIGO_RACA").asString()}}));
}

// Completes the line from the species code in three steps: description, commission rate,
// negotiated price. Each early exit skips the steps after it, and b_raca's counterpart
// SpeedButton12Click runs the same path after a search.
void TF_OrdemCompraItens::DBEdit1Exit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("Código").asFloat() == 0) {
        q.fieldByName("Espécie do Gado").clear();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT DESCRICAO, NVL(ATIVO, 1) FROM KORVA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
        {{"E", q.fieldByName("Código").value()}});
    // An unknown code goes no further here; the before-post handler refuses it.
    if (rs.rows.isEmpty()) return;
    // For an inactive species the abort comes after the focus is put back, and it keeps the rate
    // and the price from being filled.
    if (rs.rows[0].value(1).toInt() == 0) {
        ui::showMessage(
            "Atenção! Esta espécie " + rs.rows[0].value(0).toString() + " está inativado no sistema!",
            ui::MessageKind::Warning);
        q.fieldByName("Espécie do Gado").clear();
        DBEdit1->setFocus();
        ui::silentAbort();
    }
    q.fieldByName("Espécie do Gado").setValue(rs.rows[0].value(0));
    // Only a rate of zero is filled, so one already on the line, say 1.5, is kept even when the
    // species changes.
    if (utiliza == 1 && q.fieldByName("ALIQUOTA_COMISSAO").asFloat() == 0)
        q.fieldByName("ALIQUOTA_COMISSAO")
            .setAsFloat(aliquotaComissaoEspecie(idEspecieComissao, q.fieldByName("Código").asFloat()));
    // With prices negotiated per species the unit price cannot be typed: it is the species' negotiated one.
    TF_OrdemCompra* b = F_OrdemCompra;
    if (!b || !F_OrdemCompraDetalhe || b->parametroCompra("VALIDAR_COTA_OC") != 2 ||
        b->parametroCompra("INFORMAR_PRECO_TABELA_OC") != 1)
        return;
    db::Query& negociados = *F_OrdemCompraDetalhe->QNegociacaoEspecie;
    // The parameter has to be set before opening. A query that is already active is used as it
    // stands, without being pointed at the order again.
    if (!negociados.active()) {
        negociados.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(F_OrdemCompraDetalhe->idOrdem());
        negociados.open();
    }
    // locate also positions the cursor, and the price copied below comes from the record it found.
    if (!negociados.locate("ID_ESPECIE_GADO", q.fieldByName("Código").asFloat()))
        recusa("Atenção! Espécie não informada em \"Preços Negociados\"");
    q.fieldByName("Valor Arroba").setValue(negociados.fieldByName("VALOR_NEGOCIADO").value());
}

// The checks before an item line is kept (item editor's save and any post of the line).
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforePost(db::Query& q) {
    // Cheap presence checks come first, then registration, duplicates, price, justification and
    // weighing classification. A refusal may come after ID_RACA, "Valor Pauta" or SITUACAO has
    // been written to the line, so those values can already be changed when the post is refused.
    db::Query& o = ordem();
    TComissaoEspecie c;
    ComissaoEspecie(o.fieldByName("Código Assessor").asString(), c);
    auto vazio = [&](const char* f) { return q.fieldByName(f).asString().trimmed().isEmpty(); };
    if (vazio("CODIGO_RACA")) recusa("ATENÇÃO: Raça não informada! ");
    if (vazio("Código")) recusa("ATENÇÃO: Espécie não informada! ");
    if (vazio("Quantidade")) recusa("ATENÇÃO: Quantidade não informada! ");
    if (vazio("Média de Peso")) recusa("ATENÇÃO: Média de peso não informada! ");
    if (vazio("Valor Arroba")) recusa("ATENÇÃO: Valor unitário não informado! ");
    const QVariant raca = conexao().scalar("SELECT ID_RACA FROM KORVA_PEC.RACA WHERE CODIGO_RACA = :C",
                                           {{"C", q.fieldByName("CODIGO_RACA").asString().trimmed()}});
    if (raca.isNull()) recusa("Atenção: Raça não cadastrada!");
    const double especie = q.fieldByName("Código").asFloat();
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
                    {{"E", especie}})
            .toInt() == 0)
        recusa("Atenção: Espécie não cadastrada!");
    const bool inserindo = q.state() == db::DataSetState::Insert;
    // When editing, the search runs only if the species changed; saving a new quantity or price
    // skips it.
    if (inserindo || q.fieldByName("Código").value() != q.fieldByName("Código").oldValue()) {
        // Other lines of the order as the window holds them (cached lines included).
        int repetidas = 0;
        const QVariant eu = q.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").value();
        // The line leaves itself out by its id, so that id must be filled before the post: in SQL
        // a comparison with null matches no row, and no duplicate would be found.
        const db::ResultSet rs = conexao().select(
            "SELECT ID_ITEM_ORDEM_COMPRA_GADO FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE "
            "ID_ORDEM_COMPRA_GADO = :O AND ID_ESPECIE_GADO = :E AND ID_ITEM_ORDEM_COMPRA_GADO <> :I",
            {{"O", idOrdem()}, {"E", especie}, {"I", eu}});
        repetidas = int(rs.rows.size());
        if (repetidas > 0)
            recusa("Atenção: A espécie informada já foi cadastrada para esta ordem de compra.",
                   ui::MessageKind::Error);
    }
    q.fieldByName("ID_RACA").setValue(raca);
    const QVariant pauta = conexao().scalar(
        "SELECT P.VALOR FROM KORVA_PEC.PAUTA_COMPRA_GADO P, KORVA_MAT.ESTADO E WHERE E.UF = P.UF AND P.UF = "
        ":UF "
        "AND P.ID_ESPECIE_GADO = :E",
        {{"UF", o.fieldByName("UF").asString()}, {"E", especie}});
    // Without a list price for the order's state and this species, the value already on the line
    // stays.
    if (!pauta.isNull()) q.fieldByName("Valor Pauta").setValue(pauta);

    TF_OrdemCompra* b = F_OrdemCompra;
    // Zero stands for no order window, so both price branches below can use b without testing it
    // again.
    const int cota = b ? b->parametroCompra("VALIDAR_COTA_OC") : 0;
    const double preco = q.fieldByName("Valor Arroba").asFloat();
    const QString forma = q.fieldByName("FORMA_PAGAMENTO").asString();
    // Prices are compared at ten-thousandths, as they are typed.
    auto acima = [](double a, double b) { return qRound64(a * 10000) > qRound64(b * 10000); };
    // Quota mode: the price is measured against the day's quota and against any release given to
    // this order. With the rounding above, 250.00004 against 250 counts as equal, while 250.0001
    // is above.
    if (cota == 1) {
        // The parameter picks the order's typing date or its slaughter date. The same date then
        // selects the release, through DATA_VENCIMENTO.
        const QVariant data = b->parametroCompra("COTA_ABATE_DATA_DIGITACAO") != 0
                                  ? o.fieldByName("Data").value()
                                  : o.fieldByName("Data Abate").value();
        // Only the first row is read, so among several quotas for the same day, company, state and
        // species the highest id wins.
        const db::ResultSet rc = conexao().select(
            "SELECT I.PRECO_AVISTA, I.PRECO_APRAZO FROM KORVA_PEC.COTA_COMPRA_GADO C, "
            "KORVA_PEC.ITEM_COTA_COMPRA_GADO I "
            "WHERE I.ID_COTA_COMPRA_GADO = C.ID_COTA_COMPRA_GADO AND C.DATA = :D AND C.CODIGO_EMPRESA = :EMP "
            "AND I.ID_ESPECIE_GADO = :E AND I.UF = :UF ORDER BY C.ID_COTA_COMPRA_GADO DESC",
            {{"D", data},
             {"EMP", o.fieldByName("Empresa").value()},
             {"E", especie},
             {"UF", o.fieldByName("UF").asString()}});
        const bool temCota = !rc.rows.isEmpty();
        // Without a quota both prices are 0, which puts any positive price above it.
        const double cotaVista = temCota ? rc.rows[0].value(0).toDouble() : 0;
        const double cotaPrazo = temCota ? rc.rows[0].value(1).toDouble() : 0;
        double permitidoVista = cotaVista, permitidoPrazo = cotaPrazo;
        const db::ResultSet rl = conexao().select(
            "SELECT FORMA_PAGAMENTO, VALOR_ARROBA_LIBERADO FROM KORVA_PEC.LIBERACAO_COTA WHERE "
            "CODIGO_EMPRESA = :EMP "
            "AND ID_ORDEM_COMPRA_GADO = :O AND ID_ESPECIE_GADO = :E AND FORMA_PAGAMENTO = :F AND "
            "DATA_VENCIMENTO = :D "
            "ORDER BY ID_LIBERACAO_COTA DESC",
            {{"EMP", o.fieldByName("Empresa").value()},
             {"O", idOrdem()},
             {"E", especie},
             {"F", forma},
             {"D", data}});
        // A release replaces the quota as the limit, for its own payment form only; it is not
        // combined with it, so a release below the quota would lower the limit.
        if (!rl.rows.isEmpty()) {
            if (rl.rows[0].value(0).toString() == "VI")
                permitidoVista = rl.rows[0].value(1).toDouble();
            else
                permitidoPrazo = rl.rows[0].value(1).toDouble();
        }
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        // Compared with the plain quota, not the released limit, to tell a price that needed a
        // release. Any form other than VI is measured against the term price.
        const bool acimaCota = forma == "VI" ? acima(preco, cotaVista) : acima(preco, cotaPrazo);
        // Method G refuses the line; any other method keeps it and marks it A. Take a cash quota
        // of 300 and a release of 310: 298 gives O and 305 gives L under both, while 312 is
        // refused under G and marked A otherwise.
        if (b->Q_Parametro_Compra->fieldByName("VALIDAR_COTA_METODO").asString() == "G") {
            // A release does not make up for a missing quota: G refuses here and the other method
            // marks the line A.
            if (!temCota) recusa("Não existe Cota para esta data! ");
            if (forma == "VI" && acima(preco, permitidoVista))
                recusa("Valor ultrapassa a Cota! O Valor à Vista permitido é " +
                       br.toString(permitidoVista, 'f', 2));
            if (forma == "PR" && acima(preco, permitidoPrazo))
                recusa("Valor ultrapassa a Cota! O Valor à Prazo permitido é " +
                       br.toString(permitidoPrazo, 'f', 2));
            q.fieldByName("SITUACAO").setAsString(acimaCota ? "L" : "O");
        } else {
            QString s = "O";
            if (!temCota || (forma == "VI" && acima(preco, permitidoVista)) ||
                (forma == "PR" && acima(preco, permitidoPrazo)))
                s = "A";
            else if (acimaCota)
                s = "L";
            q.fieldByName("SITUACAO").setAsString(s);
        }
    } else if (cota == 2) {
        // Price table mode does not refuse a high price, it only grades it; what it refuses is a
        // species missing from the source of base and margin.
        double base = 0, margem = 0;
        // With negotiated prices the base is the table value kept on the order's own row, while
        // the margin is still read from the price table item it points to. Otherwise both come
        // from the price table chosen on the order.
        if (b->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1) {
            const db::ResultSet rn = conexao().select(
                "SELECT N.VALOR_TABELA, NVL(I.VALOR_MARGEM_NEGOCIACAO, 0) FROM "
                "KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC N, "
                "KORVA_PEC.PRECO_ORIGINACAO_ITEM I WHERE N.ID_ORDEM_COMPRA_GADO = :O AND "
                "I.ID_PRECO_ORIGINACAO_ITEM = "
                "N.ID_PRECO_ORIGINACAO_ITEM AND I.ID_ESPECIE_GADO = :E",
                {{"O", idOrdem()}, {"E", especie}});
            if (rn.rows.isEmpty()) recusa("Atenção! Espécie não informada em \"Preços Negociados\"");
            base = rn.rows[0].value(0).toDouble();
            margem = rn.rows[0].value(1).toDouble();
        } else {
            const db::ResultSet rt = conexao().select(
                "SELECT I.VALOR_BASE, NVL(I.VALOR_MARGEM_NEGOCIACAO, 0) FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM "
                "I "
                "WHERE I.ID_PRECO_ORIGINACAO = :T AND I.ID_ESPECIE_GADO = :E",
                {{"T", o.fieldByName("ID_PRECO_ORIGINACAO").value()}, {"E", especie}});
            if (rt.rows.isEmpty()) {
                // Looked up only to name the table in the refusal.
                const QString tabela =
                    conexao()
                        .scalar(
                            "SELECT DESCRICAO FROM KORVA_PEC.PRECO_ORIGINACAO WHERE ID_PRECO_ORIGINACAO = :T",
                            {{"T", o.fieldByName("ID_PRECO_ORIGINACAO").value()}})
                        .toString();
                recusa("Atenção! Espécie " + q.fieldByName("Código").asString() + "-" +
                       q.fieldByName("Espécie do Gado").asString() +
                       " não localizada na Tabela de Preço Originação " +
                       o.fieldByName("ID_PRECO_ORIGINACAO").asString() + " - " + tabela);
            }
            base = rt.rows[0].value(0).toDouble();
            margem = rt.rows[0].value(1).toDouble();
        }
        // Limits are inclusive. With base 300 and margin 10, 300 gives PO, 305 and 310 give DM,
        // and 310.01 gives AM; a zero margin leaves no room for DM.
        const QString s = !acima(preco, base) ? "PO" : (!acima(preco, base + margem) ? "DM" : "AM");
        q.fieldByName("SITUACAO").setAsString(s);
        q.fieldByName("DESCRICAO_SITUACAO")
            .setAsString(s == "PO" ? "Preço Ok"
                                   : (s == "DM" ? "Preço Dentro da Margem" : "Preço Acima da Margem"));
    }
    // With quota checking off, SITUACAO is not set above, so the text follows whatever the line
    // already holds; anything but O or L, a blank included, reads as awaiting release.
    if (cota != 2) {
        const QString s = q.fieldByName("SITUACAO").asString();
        q.fieldByName("DESCRICAO_SITUACAO")
            .setAsString(s == "O" ? "Ok" : (s == "L" ? "Liberado" : "Ag. Liberação"));
    }
    // isVisible is true only while the window itself is showing too, so a post made with the
    // editor closed asks for no justification.
    if (F_OrdemCompraItens && !vLiberandoFaturamento && F_OrdemCompraItens->mmJustificativa->isVisible() &&
        q.fieldByName("JUSTIFICATIVA").asString().trimmed().isEmpty())
        recusa("É necessário informar uma Justificativa para a inclusão do item!");
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE ID_ESPECIE_GADO = :E AND "
                    "CODIGO_EMPRESA = :EMP",
                    {{"E", especie}, {"EMP", o.fieldByName("Empresa").value()}})
            .toInt() == 0)
        recusa("Atenção! Não existe classificação pesagem para a Espécie Informada!");
    // Null is tested here, not zero: a rate of 0 survives the post, although DBEdit1Exit would
    // replace it when the species field is left.
    if (c.utiliza == 1 && q.fieldByName("ALIQUOTA_COMISSAO").isNull())
        q.fieldByName("ALIQUOTA_COMISSAO").setAsFloat(aliquotaComissaoEspecie(c.idEspecieComissao, especie));
}

// Acts only when the species is new or changed, judged by the field's old value. Null to 5 adds
// the discounts of 5; 5 to 7 removes those of 5 and adds those of 7; 5 to 5 does nothing.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterPost(db::Query& q) {
    if (!F_OrdemCompra || F_OrdemCompra->parametroCompra("CONTROLE_DESCONTO") != 1) return;
    const QVariant antiga = q.fieldByName("Código").oldValue();
    const QVariant nova = q.fieldByName("Código").value();
    if (!antiga.isNull() && antiga != nova)
        removerTabelaDescontoEspecie(q.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").asFloat(), antiga);
    if (antiga.isNull() || antiga != nova) incluirTabelaDescontoEspecie(nova);
}

// Copies the species' discounts into the order, percentage included, so the order's rows keep
// their value if the table changes later. NOT EXISTS makes a repeated call harmless: tables
// already on the order are skipped and their percentages stay.
void TF_OrdemCompraDetalhe::incluirTabelaDescontoEspecie(const QVariant& especie) {
    conexao().execute(
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_ORDEM_COMPRA_TABELA_DESCONTO, "
        "ID_ORDEM_COMPRA_GADO, "
        "ID_TABELA_DESCONTO, PERCENTUAL_DESCONTO, DATA_CRIACAO, USUARIO_CRIACAO) "
        "SELECT KORVA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, :O, T.ID_TABELA_DESCONTO, "
        "T.PERCENTUAL_DESCONTO, SYSDATE, USER "
        "FROM KORVA_PEC.TABELA_DESCONTO T, KORVA_PEC.CLASSIFICACAO_PESAGEM C WHERE "
        "C.ID_CLASSIFICACAO_PESAGEM = "
        "T.ID_CLASSIFICACAO_PESAGEM AND C.ID_ESPECIE_GADO = :E AND T.CODIGO_EMPRESA = :EMP AND NOT EXISTS "
        "(SELECT 1 FROM "
        "KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO X WHERE X.ID_ORDEM_COMPRA_GADO = :O AND X.ID_TABELA_DESCONTO "
        "= T.ID_TABELA_DESCONTO)",
        {{"O", idOrdem()}, {"E", especie}, {"EMP", ordem().fieldByName("Empresa").value()}});
    // The discount tab shows the order's rows as they now stand.
    abreTabelaDesconto();
}

// Discount rows belong to the order, not to an item, so they stay while another line still has the
// species. The posted item is left out of that count by its id.
void TF_OrdemCompraDetalhe::removerTabelaDescontoEspecie(double item, const QVariant& especie) {
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                    "AND ID_ESPECIE_GADO = :E AND ID_ITEM_ORDEM_COMPRA_GADO <> :I",
                    {{"O", idOrdem()}, {"E", especie}, {"I", item}})
            .toInt() > 0) {
        abreTabelaDesconto();
        return;
    }
    // Rows are chosen by discount table through the species' classification and the order's
    // company, whatever percentage they now carry, so a percentage changed on the order goes too.
    conexao().execute(
        "DELETE FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = :O AND "
        "ID_TABELA_DESCONTO IN "
        "(SELECT T.ID_TABELA_DESCONTO FROM KORVA_PEC.TABELA_DESCONTO T, KORVA_PEC.CLASSIFICACAO_PESAGEM C "
        "WHERE "
        "C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM AND C.ID_ESPECIE_GADO = :E AND "
        "T.CODIGO_EMPRESA = :EMP)",
        {{"O", idOrdem()}, {"E", especie}, {"EMP", ordem().fieldByName("Empresa").value()}});
    abreTabelaDesconto();
}
