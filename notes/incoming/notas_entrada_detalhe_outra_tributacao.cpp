/*
 * Edits one tax line of an incoming note, with its operation nature, tax type, withholding code,
 * base, rate and amount. The constructor builds the bound edits and attaches lookup buttons and
 * exit rules; FormShow then adapts the form to the current row and note. A typed code and a
 * looked-up one meet in the same exit methods, which check the code against the database, fill in
 * the description and, for the tax type, decide which controls are open. The row comes from the
 * data source and the header values from the note form, so both must outlive this form. Before
 * saving, validaAntesGravar checks the codes again and derives the withholding id.
 */
#include "notes/incoming/notas_entrada_detalhe_outra_tributacao.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }


// Enabling and colour change together so that a closed edit also looks closed. The cast yields
// null for buttons and other widgets that are not ui::Edit, and those are merely enabled or
// disabled.
void habilita(QWidget* w, bool sim) {
    w->setEnabled(sim);
    if (auto* e = qobject_cast<ui::Edit*>(w)) e->setColor(ui::stringToColor(sim ? "clWindow" : "clBtnFace"));
}

}  // namespace

TF_NotasEntradaDetalheOutraTributacao::TF_NotasEntradaDetalheOutraTributacao(TF_NotasEntradaDetalhe& nota,
                                                                             db::DataSource* ds)
    : TF_DetailGrid2(nullptr, "F_NotasEntradaDetalheOutraTributacao"), nota_(nota), ds_(ds) {
    setCaption("Detalhes Imposto");
    // Both ways of starting a new row are hidden, so this form works on the row the data source
    // already holds; FormShow tells an inserted row from an existing one by the state of the
    // query.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // Builds one row of the form: label, bound edit and, where asked for, a lookup button and a
    // bound description. A null botao or texto skips that part, and its name and column are then
    // never read, which is why the plain numeric fields pass nullptr for all of them. Capturing by
    // reference is sound because the lambda runs only inside this constructor.
    auto linhaCampo = [&](const char* nome, const QString& rotulo, const char* coluna, ui::SpeedButton** botao,
                          const char* nomeBotao, ui::DBText** texto, const char* nomeTexto, const char* colunaTexto,
                          QBoxLayout* onde) {
        auto* row = ui::addRow(onde);
        auto* e = ui::labelled(row, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        if (botao) {
            *botao = new ui::SpeedButton(this, nomeBotao, "...");
            row->addWidget(*botao);
        }
        if (texto) {
            *texto = new ui::DBText(this, nomeTexto);
            (*texto)->bind(ds, colunaTexto);
            row->addWidget(*texto, 1);
        }
        return e;
    };
    DBEditNatureza = linhaCampo("DBEditNatureza", QString::fromUtf8("Natureza Operação"), "CODIGO_NATUREZA_OPERACAO",
                                &btnNatureza, "btnNatureza", &DBTextNatureza, "DBTextNatureza",
                                "DESCRICAO_NATUREZA_OPERACAO", Corpo);
    DBEditImposto = linhaCampo("DBEditImposto", "Imposto", "CODIGO_TIPO_IMPOSTO", &b_imposto, "b_imposto",
                               &DBTextImposto, "DBTextImposto", "NOME_IMPOSTO", Corpo);
    // The withholding code has a panel of its own, so hiding the panel takes the label, edit,
    // button and description away together. Its visibility is also state: validaAntesGravar
    // requires a code while the panel is visible.
    PanelRetencao = new ui::Panel(this, "PanelRetencao");
    Corpo->addWidget(PanelRetencao);
    auto* lr = new QVBoxLayout(PanelRetencao);
    DBEditCodigoRetencao = linhaCampo("DBEditCodigoRetencao", QString::fromUtf8("Código Retenção"), "CODIGO_RETENCAO",
                                      &b_CodigoRetencao, "b_CodigoRetencao", &DBTextRetencao, "DBTextRetencao",
                                      "DESCRICAO_CODIGO_RETENCAO", lr);
    DBEditBase = linhaCampo("DBEditBase", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO", nullptr, nullptr, nullptr,
                            nullptr, nullptr, Corpo);
    DBEditAliquota = linhaCampo("DBEditAliquota", QString::fromUtf8("Alíquota"), "ALIQUOTA", nullptr, nullptr, nullptr,
                                nullptr, nullptr, Corpo);
    DBEditValor =
        linhaCampo("DBEditValor", "Valor", "IMPOSTO_CREDITADO", nullptr, nullptr, nullptr, nullptr, nullptr, Corpo);
    MovrenDBCheckBox1 = new ui::DBCheckBox(this, "MovrenDBCheckBox1", "Destacado");
    // These strings must match what DESTACADO holds; ImpostoExit writes 0 there to clear the mark.
    MovrenDBCheckBox1->valueChecked = "1";
    MovrenDBCheckBox1->valueUnchecked = "0";
    MovrenDBCheckBox1->bind(ds, "DESTACADO");
    Corpo->addWidget(MovrenDBCheckBox1);
    // Lookups: the chosen code is written and the edit's exit rule runs; F3 presses the button while enabled.
    // The tax types and withholding kinds are short lists offered whole; the natures are searched by word.
    auto busca = [this](ui::DBEdit* alvo, const char* campo, const QString& sql, int resultado, int padrao,
                        bool porPalavra) {
        // A null result means nothing was chosen, and the row is left as it was, without being put
        // into edit.
        const QVariant v = pesquisaEntrada(sql, resultado, padrao, 1, porPalavra);
        if (v.isNull()) return;
        db::Query& q = linha();
        if (q.state() == db::DataSetState::Browse) q.edit();
        q.fieldByName(campo).setValue(v);
        // The value was written to the field rather than typed, so the exit rule is called by hand
        // to check the code and fill in its description. The handler is looked up at click time,
        // which lets the onExit assignments come further down in the constructor.
        if (alvo->onExit) alvo->onExit(alvo);
        if (alvo->isEnabled() && alvo->isVisible()) alvo->setFocus();
    };
    // busca is captured by value because it is a local of the constructor, while the click comes
    // later. The query text is also built at each click, so it follows the note's current country
    // and category. A tax type with a null PERMITIR_TODAS_CATEGORIAS counts as open to all
    // categories; one with 0 needs a row for this note's category.
    b_imposto->onClick = [this, busca](QObject*) {
        busca(DBEditImposto, "CODIGO_TIPO_IMPOSTO",
              QString("SELECT T.CODIGO_TIPO_IMPOSTO AS \"Código\", T.DESCRICAO AS \"Nome\" FROM KORVA_FIS.TIPO_IMPOSTO T\n"
                      " JOIN KORVA_FIS.PAIS_TIPO_IMPOSTO P ON P.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND P.CODIGO_PAIS = %1\n"
                      " WHERE T.ENTRADA = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)\n"
                      "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM\n"
                      "        KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
                      "        AND C.SEQUENCIAL_CATEGORIA_ENTRADA = %2))")
                  .arg(codigoPais())
                  .arg(nota_.nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asInteger()),
              1, 2, false);
    };
    btnNatureza->onClick = [this, busca](QObject*) {
        busca(DBEditNatureza, "CODIGO_NATUREZA_OPERACAO",
              QString::fromUtf8("SELECT N.CODIGO_NATUREZA_OPERACAO AS \"Código\", N.DESCRICAO AS \"Descrição\"\n"
                                "  FROM KORVA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO IN (SELECT\n"
                                "  I.CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = %1)")
                  .arg(nota_.nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger()),
              1, 2, true);
    };
    // The list depends on the tax type now in the row, so the type has to be filled in before this
    // lookup can offer matching codes.
    b_CodigoRetencao->onClick = [this, busca](QObject*) {
        busca(DBEditCodigoRetencao, "CODIGO_RETENCAO",
              QString::fromUtf8("SELECT R.CODIGO_RETENCAO AS \"Código Retenção\", R.DESCRICAO AS \"Descrição\"\n"
                                "  FROM KORVA_FIS.TIPO_RETENCAO_IRRF R JOIN KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P\n"
                                "    ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF WHERE P.CODIGO_TIPO_IMPOSTO = %1\n"
                                " ORDER BY R.CODIGO_RETENCAO")
                  .arg(linha().fieldByName("CODIGO_TIPO_IMPOSTO").asInteger()),
              1, 1, false);
    };
    DBEditImposto->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_imposto->isEnabled()) b_imposto->click();
    };
    DBEditNatureza->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnNatureza->isEnabled()) btnNatureza->click();
    };
    DBEditCodigoRetencao->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_CodigoRetencao->isEnabled()) b_CodigoRetencao->click();
    };
    DBEditImposto->onExit = [this](QObject*) { ImpostoExit(); };
    DBEditNatureza->onExit = [this](QObject*) { NaturezaExit(); };
    DBEditCodigoRetencao->onExit = [this](QObject*) { RetencaoExit(); };
    DBEditBase->onExit = [this](QObject*) { BaseExit(); };
    DBEditAliquota->onExit = [this](QObject*) { AliquotaExit(); };
    FirstTabField = DBEditNatureza;
    finishCreate();
}

// Fetched from the data source at each call instead of being kept, so the methods work on whatever
// dataset it holds at that moment. The data source must have a dataset, since the pointer is
// dereferenced unchecked.
db::Query& TF_NotasEntradaDetalheOutraTributacao::linha() const { return *ds_->dataSet(); }

// The left join keeps the company's row even when it has no matching country, and NVL then turns
// the missing code into 55. That is the same value validaAntesGravar compares with for its extra
// type rules.
int TF_NotasEntradaDetalheOutraTributacao::codigoPais() const {
    return conexao()
        .scalar("SELECT NVL(P.CODIGO_PAIS, 55) FROM KORVA_FIS.EMPRESA E LEFT JOIN KORVA_FIS.PAIS P ON P.CODIGO_PAIS = "
                "E.CODIGO_PAIS WHERE E.CODIGO_EMPRESA = :E",
                {{"E", nota_.nota().fieldByName("CODIGO_EMPRESA").value()}})
        .toInt();
}

void TF_NotasEntradaDetalheOutraTributacao::FormShow() {
    TF_DetailGrid2::FormShow();
    db::Query& q = linha();
    // Remembered for as long as the form is shown, because ImpostoExit needs it later to decide
    // whether DESTACADO starts again from 0.
    novaLinha_ = q.state() == db::DataSetState::Insert;
    PanelRetencao->setVisible(q.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger() == 5);
    // On a new row the check box stays hidden until ImpostoExit finds a tax type whose
    // RETENCAO_FONTE is 1.
    MovrenDBCheckBox1->setVisible(!novaLinha_ && q.fieldByName("RETENCAO_FONTE").asInteger() == 1);
    // A note whose DESC_ORIGEM is DEVOLUCAO can be looked at but not changed: every edit and
    // lookup button is closed, and so is the save button.
    const bool edita = nota_.nota().fieldByName("DESC_ORIGEM").asString() != "DEVOLUCAO";
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditNatureza, DBEditImposto, DBEditCodigoRetencao, DBEditBase,
                                                      DBEditAliquota, DBEditValor, MovrenDBCheckBox1, btnNatureza,
                                                      b_imposto, b_CodigoRetencao, B_Grava})
        habilita(w, edita);
    // Must come after the loop, which would otherwise open the rate again. On an existing row of
    // type "F" the rate belongs to the tax type and is not typed; a new row gets the same
    // treatment from ImpostoExit once its type is known.
    if (!novaLinha_ && q.fieldByName("TIPO_ALIQUOTA_IMP_RETENCAO").asString() == "F") habilita(DBEditAliquota, false);
    if (DBEditNatureza->isEnabled()) DBEditNatureza->setFocus();
}

// Reads the tax type once and applies all that follows from it: name, rate, withholding panel,
// focus and check box. The columns are taken by position, so the order of the select list and the
// indexes below must change together.
void TF_NotasEntradaDetalheOutraTributacao::ImpostoExit() {
    db::Query& q = linha();
    const db::ResultSet rs = conexao().select(
        "SELECT T.DESCRICAO, T.RETENCAO_FONTE, T.INCLUIR_DIRF, T.TIPO_ALIQUOTA_IMP_RETENCAO, T.ALIQUOTA_FIXA_IMP_RETENCAO,\n"
        "       NVL(T.PERMITIR_TODAS_CATEGORIAS, 1),\n"
        "       (SELECT COUNT(*) FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA TC WHERE TC.CODIGO_TIPO_IMPOSTO =\n"
        "         T.CODIGO_TIPO_IMPOSTO AND TC.SEQUENCIAL_CATEGORIA_ENTRADA = :CAT)\n"
        "  FROM KORVA_FIS.TIPO_IMPOSTO T WHERE T.CODIGO_TIPO_IMPOSTO = :T AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)",
        {{"T", q.fieldByName("CODIGO_TIPO_IMPOSTO").value()},
         {"CAT", nota_.nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    // Unknown codes, an empty code and types 1 to 4 give no row, and the line is left untouched.
    // An unknown or empty type is still caught at saving, where the count comes out as 0.
    if (rs.rows.isEmpty()) return;
    const auto& r = rs.rows[0];
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("NOME_IMPOSTO").setValue(r.value(0));
    // Column 5 is the flag that admits all categories, with null read as 1, and column 6 counts
    // the links to this note's category. Flag 0 with no link is refused; flag 0 with one link
    // passes, as does flag 1 with none.
    if (r.value(5).toInt() == 0 && r.value(6).toInt() == 0)
        recusaEntrada(QString::fromUtf8("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique "
                                 "o cadastro de Tipo Imposto!"),
               ui::MessageKind::Warning, DBEditImposto);
    if (r.value(3).toString() != "F") {
        habilita(DBEditAliquota, true);
    } else {
        // With "F" the rate is copied from the tax type and the edit closed. The amount is not
        // calculated here but when the base or the rate is left.
        habilita(DBEditAliquota, false);
        q.fieldByName("ALIQUOTA").setValue(r.value(4));
    }
    if (r.value(2).toInt() != 1) {
        PanelRetencao->setVisible(false);
        // The code is cleared as the panel is hidden, so a code chosen for an earlier tax type
        // does not stay in the row out of sight.
        q.fieldByName("CODIGO_RETENCAO").clear();
        if (DBEditBase->isVisible()) DBEditBase->setFocus();
    } else {
        PanelRetencao->setVisible(true);
        if (DBEditCodigoRetencao->isVisible()) DBEditCodigoRetencao->setFocus();
    }
    q.fieldByName("RETENCAO_FONTE").setValue(r.value(1));
    if (r.value(1).toInt() != 1) {
        MovrenDBCheckBox1->setVisible(false);
    } else {
        // Has to run before the check box is shown, since it tests whether it was hidden. An
        // existing row moving from one withheld type to another keeps its mark; a new row, or one
        // whose box was hidden, starts from 0.
        if (novaLinha_ || !MovrenDBCheckBox1->isVisible()) q.fieldByName("DESTACADO").setValue(0);
        MovrenDBCheckBox1->setVisible(true);
    }
}

// Accepts a nature when it occurs in the note's items, in its ITEM_ESPECIE_NOTA or
// ITEM_DESCRICAO_NOTA rows, or in a customer return tied to the note. An empty code is let through
// here and refused at saving.
void TF_NotasEntradaDetalheOutraTributacao::NaturezaExit() {
    db::Query& q = linha();
    if (q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) return;
    // MIN without grouping gives exactly one row, null when nothing matches, so a single null test
    // covers both an unknown code and one foreign to this note.
    const QVariant nome = conexao().scalar(
        "SELECT MIN(N.DESCRICAO) FROM KORVA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = :NAT AND\n"
        " N.CODIGO_NATUREZA_OPERACAO IN (\n"
        "  SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "  UNION SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "  UNION SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "  UNION SELECT I.CODIGO_NATUREZA_OPERACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE D\n"
        "    JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE\n"
        "    JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I ON I.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA\n"
        "   WHERE D.SEQUENCIAL_NOTA_ENTRADA = :N)",
        {{"NAT", q.fieldByName("CODIGO_NATUREZA_OPERACAO").value()},
         {"N", nota_.nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (nome.isNull())
        recusaEntrada(QString::fromUtf8("Natureza de Operação informada não pertence a nenhum dos itens da nota! Por favor verifique!"),
               ui::MessageKind::Error, DBEditNatureza);
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(nome);
}

// Unlike the nature, an empty code is refused at once, as is zero or a negative one. The code must
// also be linked to the row's tax type, so the same code can be valid for one type and refused for
// another.
void TF_NotasEntradaDetalheOutraTributacao::RetencaoExit() {
    db::Query& q = linha();
    db::Field& codigo = q.fieldByName("CODIGO_RETENCAO");
    if (codigo.isNull() || codigo.asFloat() <= 0)
        recusaEntrada(QString::fromUtf8("Atenção! Código Retenção não localizado. Por favor verifique."), ui::MessageKind::Warning,
               DBEditCodigoRetencao);
    const QVariant descricao = conexao().scalar(
        "SELECT MIN(R.DESCRICAO) FROM KORVA_FIS.TIPO_RETENCAO_IRRF R JOIN KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P\n"
        "    ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF\n"
        " WHERE R.CODIGO_RETENCAO = :C AND P.CODIGO_TIPO_IMPOSTO = :T",
        {{"C", codigo.value()}, {"T", q.fieldByName("CODIGO_TIPO_IMPOSTO").value()}});
    if (descricao.isNull())
        recusaEntrada(QString::fromUtf8("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro "
                                 "de Tipo Imposto!"),
               ui::MessageKind::Warning, DBEditCodigoRetencao);
    // A row in Browse has to be put into edit before a field is written; one already in Insert or
    // Edit is left in that state.
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("DESCRICAO_CODIGO_RETENCAO").setValue(descricao);
}

// Recalculates the amount from base and rate, with null counted as 0. A base of 1234.56 at a rate
// of 1.5 gives 18.5184, stored as 18.52.
void TF_NotasEntradaDetalheOutraTributacao::BaseExit() {
    db::Query& q = linha();
    // Rounded by the database, halves away from zero.
    const QVariant v = conexao().scalar("SELECT ROUND(NVL(:B, 0) * NVL(:A, 0) / 100, 2) FROM DUAL",
                                        {{"B", q.fieldByName("BASE_CALCULO").value()}, {"A", q.fieldByName("ALIQUOTA").value()}});
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("IMPOSTO_CREDITADO").setValue(v.toDouble());
}

// The same product seen from the rate: 3 on a base of 250 gives 3 / 100 * 250 = 7.5. It overwrites
// whatever amount was in the row.
void TF_NotasEntradaDetalheOutraTributacao::AliquotaExit() {
    db::Query& q = linha();
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("IMPOSTO_CREDITADO")
        .setValue(q.fieldByName("ALIQUOTA").asFloat() / 100 * q.fieldByName("BASE_CALCULO").asFloat());
}

// Repeats the checks on the row's final values, because an exit rule runs on leaving its own edit
// and a later change elsewhere can make an earlier code invalid. It also adds conditions
// ImpostoExit does not test: the type must be marked for entry and linked to the company's
// country.
void TF_NotasEntradaDetalheOutraTributacao::validaAntesGravar(db::Query& q) {
    const int pais = codigoPais();
    const bool frete = nota_.nota().fieldByName("EH_FRETE").asInteger() != 0;
    // For country 55 the last condition refuses types 1 to 4, and type 11 as well unless the note
    // is freight. Type 11 with FRETE = 0 matches none of the alternatives, so the count is 0; with
    // FRETE = 1 it can pass. For another country, PAIS <> 55 alone satisfies that condition.
    const QVariant valido = conexao().scalar(
        "SELECT COUNT(*) FROM KORVA_FIS.TIPO_IMPOSTO T JOIN KORVA_FIS.PAIS_TIPO_IMPOSTO P\n"
        "    ON P.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND P.CODIGO_PAIS = :PAIS\n"
        " WHERE T.CODIGO_TIPO_IMPOSTO = :T AND T.ENTRADA = 1\n"
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
        "        WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CAT))\n"
        "   AND (:PAIS <> 55 OR (:FRETE = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4))\n"
        "        OR (:FRETE = 0 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)))",
        {{"PAIS", pais},
         {"T", q.fieldByName("CODIGO_TIPO_IMPOSTO").value()},
         {"CAT", nota_.nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()},
         {"FRETE", frete ? 1 : 0}});
    if (valido.toInt() == 0) recusaEntrada(QString::fromUtf8("Tipo imposto inválido !"), ui::MessageKind::Error, DBEditImposto);
    // Visibility stands for "this tax type needs a code", so any change to when the panel is shown
    // also changes what can be saved.
    if (PanelRetencao->isVisible() && q.fieldByName("CODIGO_RETENCAO").isNull())
        recusaEntrada(QString::fromUtf8("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."),
               ui::MessageKind::Warning, DBEditCodigoRetencao);
    // The id is derived from the code and the tax type on each pass. Clearing it along with an
    // empty code keeps the row from holding the id of a code it no longer has.
    if (q.fieldByName("CODIGO_RETENCAO").isNull()) {
        q.fieldByName("ID_TIPO_RETENCAO_IRRF").clear();
    } else {
        const QVariant id = conexao().scalar(
            "SELECT MIN(R.ID_TIPO_RETENCAO_IRRF) FROM KORVA_FIS.TIPO_RETENCAO_IRRF R JOIN KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P\n"
            "    ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF WHERE R.CODIGO_RETENCAO = :C AND P.CODIGO_TIPO_IMPOSTO = :T",
            {{"C", q.fieldByName("CODIGO_RETENCAO").value()}, {"T", q.fieldByName("CODIGO_TIPO_IMPOSTO").value()}});
        if (id.isNull())
            recusaEntrada(QString::fromUtf8("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o "
                                     "cadastro de Tipo Imposto!"),
                   ui::MessageKind::Warning, DBEditCodigoRetencao);
        q.fieldByName("ID_TIPO_RETENCAO_IRRF").setValue(id);
    }
    if (q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull())
        recusaEntrada(QString::fromUtf8("É obrigatório informar a Natureza de Operação! Por favor Verifique!"),
               ui::MessageKind::Warning, DBEditNatureza);
}
