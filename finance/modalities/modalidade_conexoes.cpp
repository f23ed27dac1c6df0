// Binds each page's controls to their handlers.
#include <QComboBox>
#include <QEvent>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_paginas_boleto.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// One credit edit with its search button and the rule that runs when the edit is left. The wiring
// loop in conectaPaginas reads nothing else, so a new row gets its exit, click and F3 handlers
// without further code.
struct Credito {
    const char *edit, *pesquisa;
    // Sempre stores the looked-up name whatever the code is, and SeDefinido skips a null or zero
    // code. ErroSeAusente refuses a code that has no name. Santander and Bradesco share one branch
    // that clears the name on a null code, and Bradesco also reports an empty name. The rule
    // belongs to the row, not to the bank it is called after: Santander also serves
    // dbeCodBancoForn and dbeCodBancoFornItau, among others.
    enum Regra { Sempre, SeDefinido, ErroSeAusente, Santander, Bradesco } regra;
};

const Credito kCreditos[] = {
    {"DBEdit19", "SpeedButton2", Credito::Sempre},
    {"DBEdit115", "SpeedButton4", Credito::Sempre},
    {"DBEdit6", "SpeedButton8", Credito::SeDefinido},
    {"dbeCodBancoForn", "psqBancoBB1", Credito::Santander},
    {"dbeCodBancoFornReal", "psqBancoReal1", Credito::Santander},
    {"dbeCodBancoFornUnb", "psqBancoUnb1", Credito::Santander},
    {"dbeCodBancoFornCtb", "psqBancoCtb1", Credito::Santander},
    {"dbeCodBancoFornItau", "psqBancoItau1", Credito::Santander},
    {"dbeCodBancoFornSantander", "psqBancoSantander1", Credito::Santander},
    {"dbeCodBancoFornBradesco", "psqBancoBradesco", Credito::Bradesco},
    {"DBEdit156", "SpeedButton29", Credito::ErroSeAusente},
    {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", Credito::ErroSeAusente},
    {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", Credito::ErroSeAusente},
    {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", Credito::ErroSeAusente},
};

// The controls of one bank's bar-code bill page. banco is the key handed to ContaBarCodeExit and
// ContaBlocoExit, so it has to agree with the page that the control names point to.
struct Conta {
    int banco;
    const char* codigo;
    // Order matters: the position in this array, 0 to 3, is the block number ContaBlocoExit
    // receives. Swapping two names would make one block be handled as the other.
    const char* blocos[4];
    const char* layout;
    const char* limpaCodigo;
    const char* limpaBlocos;
};

const Conta kContas[] = {
    {33,
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "SpeedButton24",
     "SpeedButton28"},
    {237,
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "SpeedButton27",
     "SpeedButton13"},
    {756,
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosSicoob",
     "SpeedButton30",
     "SpeedButton32"},
    {637,
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosSofisa",
     "btnCodBarraSofisaCtaTriComCodigoBarra",
     "btnSofisaCodBrrasLimpaLinhaDigitavel"},
    {41,
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosBanrisul",
     "SpeedButton39",
     "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
    {748,
     "EdtCodBarraSicrediCtaTriComCodigoBarra",
     {"EdtLinDig1SicrediCtaTriComCodigoBarra", "EdtLinDig2SicrediCtaTriComCodigoBarra",
      "EdtLinDig3SicrediCtaTriComCodigoBarra", "EdtLinDig4SicrediCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosSicredi",
     "Spb_CodBarraSicrediCtaTriComCodigoBarra",
     "Spb_SicrediCodBrrasLimpaLinhaDigitavel"},
};

}  // namespace

namespace {
// Runs a handler each time a page becomes visible (made active, or its window shown on it).
class AoMostrar : public QObject {
  public:
    // The page is the QObject parent, so the filter lives exactly as long as the page and nobody
    // has to delete it.
    AoMostrar(QWidget* pagina, std::function<void()> h) : QObject(pagina), h_(std::move(h)) { pagina->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Spontaneous show events come from the window system, for instance when a minimized
        // window is restored. They are skipped because the page was already the current one and
        // its handler has run.
        if (e->type() == QEvent::Show && !e->spontaneous()) ui::guard(this, h_);
        // Returning false lets the page go on to process the event itself; true would swallow it.
        return false;
    }

  private:
    std::function<void()> h_;
};
// The bare new does not leak, since the constructor hands the object to the page as its child.
void aoMostrar(QWidget* pagina, std::function<void()> h) { new AoMostrar(pagina, std::move(h)); }
}  // namespace

// Needs the form's controls to exist, as each is looked up by name here and its pointer is kept in
// the handlers. It is meant to run once: assigning onExit or onClick again would just replace the
// handler, but QObject::connect and aoMostrar would each add a second one, and those actions would
// then run twice.
void TF_Titulo_Pagar_Detalhe_Modalidade::conectaPaginas() {
    // onExit holds a single handler, so a second call for the same control replaces the first
    // instead of adding to it. Anything more a control must do on leaving belongs in the one
    // handler.
    const auto saida = [this](const char* nome, std::function<void()> h) {
        auto* c = ui::Control::of(controle<QWidget>(nome));
        c->onExit = [h](QObject*) { h(); };
    };
    const auto clique = [this](const char* nome, std::function<void()> h) {
        controle<ui::SpeedButton>(nome)->onClick = [h](QObject*) { h(); };
    };
    // Takes over the edit's onKeyDown and passes the key to AtalhoPesquisaF3 along with the button
    // that opens the matching search, so keyboard and mouse lead to the same place.
    const auto f3 = [this](const char* edit, const char* botao) {
        auto* b = controle<ui::SpeedButton>(botao);
        ui::Control::of(controle<QWidget>(edit))->onKeyDown =
            [this, b](QObject*, int& key, Qt::KeyboardModifiers) { AtalhoPesquisaF3(key, b); };
    };

    // Payment types.
    const QPair<const char*, int> combos[] = {{"DBComboBox1", 237},
                                              {"DBComboBox2", 399},
                                              {"dbFormaLancamento", 1},
                                              {"dbFormaLancamentoReal", 356},
                                              {"dbFormaLancamentoUnb", 409},
                                              {"dbFormaLancamentoCtb", 745},
                                              {"dbFormaLancamentoItau", 341},
                                              {"dbFormaLancamentoSantander", 33},
                                              {"DBCBFormaLancamentoBradesco", 237}};
    // Several pages hold a payment-type combo, and a change counts only on the page of the current
    // bank. With bancoModalidade() at 237, a change in dbFormaLancamentoItau compares 341 with 237
    // and is dropped. Changes made while sincronizando_ is set are dropped too, so filling the
    // combos from code does not pass for a choice by the user.
    for (const auto& c : combos) {
        const int banco = c.second;
        controle<ui::ComboBox>(c.first)->onChange = [this, banco](QObject*) {
            if (!sincronizando_ && bancoModalidade() == banco) TipoModalidadeEscolhido(banco);
        };
    }
    for (const char* nome : {"DBLkC_ModalidadeSicoob", "cmbSofisaModalidade", "cmbBanrisulModalidade",
                             "cmbSafraModalidade", "LkCSicrediModalidade"}) {
        auto* combo = controle<ui::DBLookupComboBox>(nome);
        // activated is emitted only when the user picks an item, not when code changes the index,
        // so no sincronizando_ test is needed here. The body runs inside ui::guard because Qt does
        // not support exceptions escaping from a slot.
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo](int) {
            ui::guard(combo, [&] {
                // The description is written only while the row is being edited, but the fields
                // are laid out again in either case.
                if (editando())
                    f("DESCRICAO_MODALIDADE").setValue(combo->currentText());
                ConfiguraCamposModalidade();
            });
        });
    }

    // Slip entries, favoured bank, bar-code type, layout, grid values, lookups.
    for (const modalidade::PaginaBoleto& b : modalidade::kBoletos) {
        // Copied out so that the handlers below can capture the number alone.
        const int banco = b.banco;
        auto* entrada = controle<ui::Edit>(b.entrada);
        entrada->onKeyDown = [this, banco, entrada](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            // A refused entry keeps the focus: Enter then does not go on to the next field, whose leaving
            // would judge the same entry again and repeat the message.
            if (!ui::guard(entrada, [&] { BarCodeEntradaEnter(banco); })) key = 0;
        };
        entrada->onExit = [this, banco](QObject*) { BarCodeEntradaExit(banco); };
        clique(b.limpa, [entrada] {
            entrada->clear();
            entrada->setFocus();
        });
        auto* edBanco = controle<ui::DBEdit>(b.edBanco);
        auto* edTipo = controle<ui::DBEdit>(b.edTipo);
        auto* lblTipo = controle<ui::Label>(b.lblTipo);
        auto* lblBanco = controle<ui::Label>(b.lblBanco);
        // Only Sicredi clears a type its new slip bank has no default for; the other pages keep it.
        if (banco == 237 && !b.cnab240) {
            // The order of these tests matters. The page of bank 237 without cnab240 and the page
            // of bank 399 are chosen by bank number before geracao is looked at, and whatever
            // matches no test ends in bancoBoletoCnab240.
            edBanco->onExit = [this](QObject*) { edBancoExit(); };
        } else if (banco == 399) {
            edBanco->onExit = [this](QObject*) { DBEdit13Exit(); };
        } else if (b.geracao == modalidade::PaginaBoleto::Primeira) {
            // Banco do Brasil, Real, Unibanco, Citibank and Itaú also give a row without a type the default.
            edBanco->onExit = [this, banco](QObject*) { bancoBoletoPrimeiraGeracao(banco, true); };
        } else if (b.geracao == modalidade::PaginaBoleto::Sicredi) {
            edBanco->onExit = [=, this](QObject*) { AplicaBancoFornecedor(edBanco, edTipo, lblTipo, lblBanco); };
        } else {
            // b refers to an element of kBoletos, not to a loop-local copy, so the captured
            // reference stays valid after the loop. Declaring the loop variable by value would
            // leave this handler with a dangling reference.
            edBanco->onExit = [this, &b](QObject*) { bancoBoletoCnab240(b); };
        }
        edTipo->onExit = [=, this](QObject*) {
            // No slip bank, with or without a type: nothing here can be shown until the bank is given.
            if (f("CODIGO_BANCO_FORNECEDOR").isNull()) {
                ui::showMessage("Informe o banco do fornecedor/pagamento para continuar!",
                                ui::MessageKind::Warning, QString::fromUtf8(".:: Advertência ::."));
                // The focus goes to the bank edit before silentAbort, so the user lands on the
                // entry that is missing.
                edBanco->setFocus();
                ui::silentAbort();
            }
            MostraTipoCodBar(edTipo, lblTipo);
        };
        clique(b.pesqBanco, [=, this] { PesquisaBancoFornecedor(edBanco); });
        clique(b.pesqTipo, [=, this] {
            // Only the page of bank 1 insists on a slip bank before the type search, and it does
            // so without a message. The other pages open the search directly.
            if (banco == 1 && f("CODIGO_BANCO_FORNECEDOR").isNull()) {
                edBanco->setFocus();
                ui::silentAbort();
            }
            PesquisaTipoCodBar(edTipo);
        });
        clique(b.cadBanco, [] { AbreCadastroBanco(); });
        f3(b.edBanco, b.pesqBanco);
        f3(b.edTipo, b.pesqTipo);
        auto* layout = controle<ui::RadioGroup>(b.layout);
        auto* legenda = controle<ui::Label>(b.legenda);
        layout->onClick = [=, this](QObject*) {
            // value() tolerates an index outside the list, so with nothing selected (-1) the
            // caption becomes empty instead of reading out of range.
            legenda->setCaption(layout->items().value(layout->itemIndex()));
            // On the page of bank 237 without cnab240, a new layout repeats the whole bank-exit
            // step, provided a slip bank is present. With a null bank, and on the other pages,
            // only the grid is refreshed.
            if (banco == 237 && !b.cnab240 && !f("CODIGO_BANCO_FORNECEDOR").isNull())
                edBancoExit();
            else
                AtualizaGridCampos();
        };
        saida(b.valorGrade, [this] { SetaValorCampoBoleto(false); });
    }

    // Favoured party's bank on the credit sub-pages.
    for (const Credito& c : kCreditos) {
        auto* edit = controle<ui::DBEdit>(c.edit);
        const Credito::Regra regra = c.regra;
        // The [=] capture copies the table row, and the names in it are string literals, so c.edit
        // is still good when the handler runs long after the loop.
        edit->onExit = [=, this](QObject*) {
            // The code comes from the dataset field, not from the text of the edit, so the edit
            // must already have passed its text on to the field when this runs.
            const QVariant codigo = f("CODIGO_BANCO_FORNECEDOR").value();
            // Kept as a lambda so that the database is queried only in the branches that need the
            // name, after their null or blank tests.
            const auto nome = [&] {
                return BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, codigo);
            };
            switch (regra) {
                case Credito::Sempre:
                    // A failed lookup is swallowed so that the user can still leave the edit.
                    // BANCO_CREDITO then keeps the name it had, because the exception comes before
                    // setValue.
                    try {
                        f("BANCO_CREDITO").setValue(nome());
                    } catch (const std::exception&) {
                    }
                    // Panel14 depends on DBEdit115 alone. It shows for a given code other than
                    // 237: 341 shows it, while 237 or a null code hides it.
                    if (QString(c.edit) == "DBEdit115")
                        controle<QWidget>("Panel14")->setVisible(
                            !codigo.isNull() && f("CODIGO_BANCO_FORNECEDOR").asFloat() != 237);
                    break;
                case Credito::SeDefinido:
                    // Zero is treated like no code at all, and in both cases BANCO_CREDITO is left
                    // as it was.
                    if (!codigo.isNull() && f("CODIGO_BANCO_FORNECEDOR").asFloat() != 0) {
                        try {
                            f("BANCO_CREDITO").setValue(nome());
                        } catch (const std::exception&) {
                        }
                    }
                    break;
                case Credito::Santander:
                case Credito::Bradesco:
                    // With no code the old name is cleared, so that it does not stay behind
                    // without its bank. Unlike the two rules above, a lookup that throws is not
                    // caught here.
                    if (codigo.isNull()) {
                        f("BANCO_CREDITO").clear();
                        break;
                    }
                    f("BANCO_CREDITO").setValue(nome());
                    // Leaving dbeCodBancoForn with code 1 drops the clearing code. With any other
                    // bank, or from any other edit under this rule, CODIGO_COMPENSACAO is kept.
                    if (QString(c.edit) == "dbeCodBancoForn" && f("CODIGO_BANCO_FORNECEDOR").asFloat() == 1)
                        f("CODIGO_COMPENSACAO").clear();
                    // By now BANCO_CREDITO already holds the result of the lookup, so an empty
                    // string here means the code was not found. The other edits of this branch
                    // accept that silently.
                    if (regra == Credito::Bradesco && f("BANCO_CREDITO").asString().isEmpty()) {
                        ui::showMessage(QString::fromUtf8("Banco não encontrado. Verifique!"),
                                        ui::MessageKind::Error);
                        edit->setFocus();
                    }
                    break;
                case Credito::ErroSeAusente: {
                    // Here the test is on the edit's text: leaving it blank ends the check without
                    // a message and without touching BANCO_CREDITO.
                    if (edit->text().trimmed().isEmpty()) break;
                    // The result is kept so that one query serves both the null test and the store
                    // further down.
                    const QVariant n = nome();
                    if (n.isNull()) {
                        ui::showMessage(
                            QString::fromUtf8("Banco do Fornecedor não Localizado! Por favor, verifique!"),
                            ui::MessageKind::Error);
                        // Cleared before silentAbort, so that the name of an earlier bank does not
                        // remain next to a code that has none.
                        f("BANCO_CREDITO").clear();
                        ui::silentAbort();
                    }
                    f("BANCO_CREDITO").setValue(n);
                    break;
                }
            }
        };
        clique(c.pesquisa, [=, this] { PesquisaBancoCredito(edit); });
        f3(c.edit, c.pesquisa);
    }
    // The search works on DBEdit26, but the credit bank's name is filled by the exit handler of
    // DBEdit19. That handler is called by hand here because the click does not leave DBEdit19, and
    // only when that edit has text and a handler.
    controle<ui::SpeedButton>("SpeedButton3")->onClick = [this](QObject*) {
        auto* d19 = controle<ui::DBEdit>("DBEdit19");
        PesquisaBancoCredito(controle<ui::DBEdit>("DBEdit26"));
        if (!d19->text().isEmpty() && d19->onExit) d19->onExit(d19);
    };
    f3("DBEdit26", "SpeedButton3");
    {
        // This edit is wired outside kCreditos because leaving it runs PreencheBancoCredito
        // instead of one of the table's rules.
        auto* ed = controle<ui::DBEdit>("Edt_CredioBancoFornecedorSicredi");
        ed->onExit = [=, this](QObject*) { PreencheBancoCredito(ed); };
        clique("SpB_CredioBancoFornecedorSicredi", [=, this] { PesquisaBancoCredito(ed); });
        f3("Edt_CredioBancoFornecedorSicredi", "SpB_CredioBancoFornecedorSicredi");
    }

    // Bills with bar code.
    for (const Conta& c : kContas) {
        const int banco = c.banco;
        saida(c.codigo, [this, banco] { ContaBarCodeExit(banco); });
        // i is captured by value, so each block keeps its own number; a reference would dangle
        // once the loop is over.
        for (int i = 0; i < 4; ++i) saida(c.blocos[i], [this, banco, i] { ContaBlocoExit(banco, i); });
        auto* layout = controle<ui::RadioGroup>(c.layout);
        // Index 1 selects the typed line, \"L\". Every other index, including -1 for no selection,
        // falls back to the bar code, \"B\".
        layout->onClick = [=, this](QObject*) {
            AlternaCodBarLinhaDigitavel(layout->itemIndex() == 1 ? "L" : "B");
        };
        auto* codigo = controle<ui::DBEdit>(c.codigo);
        clique(c.limpaCodigo, [=, this] {
            codigo->clear();
            codigo->setFocus();
            // Outside editing only the text on screen goes; the field may be changed only while
            // the row is in edit mode.
            if (editando()) f("CODIGO_BARRA_BOLETO").clear();
        });
        QList<ui::DBEdit*> blocos;
        for (const char* b : c.blocos) blocos << controle<ui::DBEdit>(b);
        // The four blocks are parts of one field, LINHA_DIGITAVEL_BOLETO, so they are all emptied
        // together and the field is cleared once. The list of pointers is copied into the handler
        // because the local one ends with this loop pass.
        clique(c.limpaBlocos, [=, this] {
            for (ui::DBEdit* b : blocos) b->clear();
            if (editando()) f("LINHA_DIGITAVEL_BOLETO").clear();
        });
    }

    // Social-security payment codes.
    const QPair<const char*, const char*> codigos[] = {
        {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco"},
        {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob"},
        {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento"},
        {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento"},
        {"EdtSicrediTributoCodPagamento", "SpbSicrediTributoCodPagamento"},
        {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau"},
        {"DBEdit11", "SpeedButton9"}};
    // BuscaParametroPagamentoINSS takes no argument, so leaving any of these edits runs the same
    // check; only the search is told which edit it was opened for.
    for (const auto& c : codigos) {
        auto* ed = controle<ui::DBEdit>(c.first);
        // The HSBC code, like the others, says so when no GPS code has it and clears its description and id.
        ed->onExit = [this](QObject*) { BuscaParametroPagamentoINSS(); };
        clique(c.second, [=, this] { PesquisaParametroPagamentoINSS(ed); });
        f3(c.first, c.second);
    }

    // Payee names: a name makes the person a natural one.
    for (const char* nome : {"DBEdit32", "DBEdit4", "edtSofisaFavorecido", "edtBanrisulFavorecido",
                             "edtSafraFavorecido", "EdtSicrediFavorecido"})
        saida(nome, [this] {
            // This is one-way: emptying the name leaves the person type as it is. With a name
            // present the type is set to F on every exit, even if something else had been chosen
            // before.
            if (!f("RAZAO_SOCIAL_FAVORECIDO").asString().isEmpty()) f("TIPO_PESSOA_FAVORECIDO").setValue("F");
        });

    // FGTS boxes.
    for (const char* nome : {"ckPagFGTSBB", "ckPagFGTSReal", "CkBPgtoFGTSSicoob", "cxDBCheckBox1",
                             "cxDBCheckBox2", "CkBPgtoFGTSSicredi"}) {
        auto* ck = controle<ui::DBCheckBox>(nome);
        // clicked reports the user's own clicks and not setChecked, so loading a row into the box
        // does not trigger this.
        QObject::connect(ck, &QCheckBox::clicked, this, [this, ck] {
            ui::guard(ck, [&] {
                if (!editando()) return;
                // The contributor type is preset only on a row being inserted, so ticking the box
                // on an existing row does not overwrite what was stored. The test reads the field,
                // which must therefore already carry the box's new state.
                if (inserindo() && f("PAGAMENTO_FGTS").asInteger() == 1) f("TIPO_CONTRIBUINTE").setValue("2");
                ConfiguraCamposModalidade();
            });
        });
    }

    // Bradesco's first-page DOC/TED rules.
    auto* tipoDoc = controle<ui::RadioGroup>("MovrenRadioGroup2");
    // The two groups share one place in the flow and are never both shown: index 1 shows
    // MovrenRadioGroup4, and any other index, including no selection, shows MovrenRadioGroup3.
    tipoDoc->onClick = [this, tipoDoc](QObject*) {
        controle<QWidget>("MovrenRadioGroup3")->setVisible(tipoDoc->itemIndex() != 1);
        controle<QWidget>("MovrenRadioGroup4")->setVisible(tipoDoc->itemIndex() == 1);
    };
    saida("MovrenRadioGroup2", [this] {
        // A purpose already given is kept and the focus is not diverted; the default and the jump
        // below are for null or empty values only.
        if (!f("FINALIDADE_DOC").isNull() && !f("FINALIDADE_DOC").asString().isEmpty()) return;
        f("FINALIDADE_DOC").setValue("1");
        // Relies on the click handler above having shown one of the two groups, as the focus must
        // go to the visible one.
        auto* g3 = controle<QWidget>("MovrenRadioGroup3");
        (g3->isVisible() ? g3 : controle<QWidget>("MovrenRadioGroup4"))->setFocus();
    });
    saida("MovrenRadioGroup3", [this] {
        const QString t = f("TIPO_CONTA").asString();
        // An empty value and the one-digit forms \"1\" and \"2\" are all replaced by \"01\". A
        // value such as \"02\" passes through unchanged, and the focus then follows its normal
        // order.
        if (t.isEmpty() || t == "1" || t == "2") {
            f("TIPO_CONTA").setValue("01");
            controle<QWidget>("MovrenDBRadioGroup1")->setFocus();
        }
    });
    saida("MovrenDBDateTimeEdit4", [this] {
        const QString c = f("CAMPO_LIVRE").asString();
        // Only C and D are accepted; anything else, including empty, becomes C. The focus moves on
        // to MovrenRadioGroup2 in every case.
        if (c != "C" && c != "D") f("CAMPO_LIVRE").setValue("C");
        controle<QWidget>("MovrenRadioGroup2")->setFocus();
    });
    saida("cxDBRadioGroup10", [this] {
        // While cxDBRadioGroup18 is hidden its document type does not apply, so no default is
        // written and the focus is not sent to a control that cannot take it.
        if (!controle<QWidget>("cxDBRadioGroup18")->isVisible()) return;
        if (f("TIPO_DOCUMENTO").asString().isEmpty()) {
            f("TIPO_DOCUMENTO").setValue("01");
            controle<QWidget>("cxDBRadioGroup18")->setFocus();
        }
    });
    for (const char* nome : {"DBEdit5", "MovrenDBRadioGroup6"})
        saida(nome, [this] {
            // MovrenRadioGroup2 presets the same field with \"1\". Both handlers fill it only when
            // it is empty, so whichever control is left first decides, and the later one does not
            // overwrite it.
            if (f("FINALIDADE_DOC").asString().isEmpty()) f("FINALIDADE_DOC").setValue("20");
        });
    for (const char* nome : {"DBComboBox1", "DBComboBox2"}) {
        auto* c = ui::Control::of(controle<QWidget>(nome));
        // Setting the key to zero discards it. Both handlers are needed because key presses and
        // typed characters arrive separately, and either could otherwise change the payment type.
        c->onKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
        c->onKeyPress = [](QObject*, QChar& key) { key = QChar(); };
    }

    // Citibank branch and Unibanco's GPS lists.
    saida("dbeFilialCitiBank", [this] { dbeFilialCitiBankExit(); });
    // F_PesquisaGlobal is shared by several searches, so its SQL, result column and word-search
    // flag are all set before each Open; leaving one out would carry over the previous search's
    // setting. The query is closed before its SQL is replaced.
    clique("psqFilialCitiBank", [this] {
        controle<QWidget>("dbeFilialCitiBank")->setFocus();
        F_PesquisaGlobal->Query->close();
        F_PesquisaGlobal->Query->setSql(SQL_FilialCitiBank);
        F_PesquisaGlobal->ResultField = 1;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant v = F_PesquisaGlobal->Open();
        // A null result means nothing was chosen, and the branch already in the field stays.
        if (!v.isNull()) f("CODIGO_FILIAL").setValue(v.toString());
    });
    f3("dbeFilialCitiBank", "psqFilialCitiBank");
    // Two buttons share one query and differ in the column they take from the chosen row: column 1
    // goes to CODIGO_RECEITA_TRIBUTO and column 3 to TIPO_DOCUMENTO. The lambda holds only this,
    // so the copies kept in the click handlers remain valid after conectaPaginas returns.
    const auto gps = [this](const char* edit, int coluna, const char* campo) {
        controle<QWidget>(edit)->setFocus();
        F_PesquisaGlobal->Query->close();
        F_PesquisaGlobal->Query->setSql(SQL_TipoDocUnb);
        F_PesquisaGlobal->ResultField = coluna;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant v = F_PesquisaGlobal->Open();
        if (!v.isNull()) f(campo).setValue(v.toString());
    };
    clique("psqCodPagGPSUnb", [=, this] { gps("dbeCodReceitaUnb", 1, "CODIGO_RECEITA_TRIBUTO"); });
    clique("psqTipoDocUnb", [=, this] { gps("dbeTipoDocUnb", 3, "TIPO_DOCUMENTO"); });
    for (const QPair<const char*, const char*>& p :
         {QPair<const char*, const char*>{"dbeCodReceitaUnb", "psqCodPagGPSUnb"},
          QPair<const char*, const char*>{"dbeTipoDocUnb", "psqTipoDocUnb"}}) {
        auto* b = controle<ui::SpeedButton>(p.second);
        ui::Control::of(controle<QWidget>(p.first))->onKeyDown = [b](QObject*, int& key,
                                                                     Qt::KeyboardModifiers) {
            // These two edits bypass the f3 helper and click the button directly, and only while
            // it is visible, so F3 does nothing when the search is not on offer.
            if (key == Qt::Key_F3 && b->isVisible()) b->click();
        };
    }

    // PIX keys.
    const struct {
        const char *tipo, *chave;
        bool limpa;
    } pix[] = {{"cxTipoChave", "memoChave", true},
               {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
               {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
               {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false}};
    for (const auto& p : pix) {
        auto* tipo = controle<ui::RadioGroup>(p.tipo);
        auto* chave = controle<QWidget>(p.chave);
        // Passed on to TipoChavePixAlterado at each click; it is true only for the cxTipoChave
        // row.
        const bool limpa = p.limpa;
        const bool banrisul = QString(p.tipo) == "ckb_Banrisul_tipo_chave_pix";
        tipo->onClick = [=, this](QObject*) {
            // The step common to all PIX pages runs first, and Banrisul's own step then works on
            // its outcome.
            TipoChavePixAlterado(tipo, chave, limpa);
            if (banrisul) ckb_Banrisul_tipo_chave_pixClick();
        };
        auto* c = ui::Control::of(chave);
        // The handlers hold pointers to the type group and the key control, so they see the type
        // selected at that moment and not the one present at wiring time.
        c->onKeyPress = [=, this](QObject*, QChar& key) { ChavePixTeclada(tipo, chave, key); };
        c->onExit = [=, this](QObject*) { ChavePixSaida(tipo, chave); };
    }
    for (const char* nome : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        controle<ui::RadioGroup>(nome)->onClick = [this, nome](QObject*) {
            if (QString(nome) == "rgpBanrisulCamaraCompensacao") {
                rgpBanrisulCamaraCompensacaoClick();
            } else if (modalidade() != "45" && editando()) {
                // Key and type are cleared as a pair so that neither is left without the other.
                // With modality 45, or outside editing, both are kept.
                f("CHAVE_PIX").clear();
                f("TIPO_CHAVE").clear();
            }
        };

    // The bank pages are written in bold, which their controls inherit; some radio groups are put back to a
    // regular caption each time their page is shown.
    ui::PageControl* paginas = PageControl1;
    // Each page's own font is copied and only its weight changed, so family and size are
    // preserved. Controls without a weight of their own inherit the bold.
    for (int i = 0; i < paginas->pageCount(); ++i) {
        QFont negrito = paginas->page(i)->font();
        negrito.setBold(true);
        paginas->page(i)->setFont(negrito);
    }
    aoMostrar(controle<ui::TabSheet>("TabBrasil"), [this] { TabBrasilShow(); });
    aoMostrar(controle<ui::TabSheet>("TabReal"), [this] { TabRealShow(); });
    // All six credit tabs share one handler, which sets the same two groups each time; repeating
    // it has no further effect.
    for (const char* nome : {"TabCreditoCCBB", "TabCreditoCCReal", "TabCreditoCCUnb", "TabCreditoCCItau",
                             "TabCreditoCCSantander", "TabCreditoCCBradesco"})
        aoMostrar(controle<ui::TabSheet>(nome), [this] { TabCreditoCCBBShow(); });
}

namespace {
// Setting the font on the control itself gives it an explicit weight, which takes precedence over
// the bold inherited from the page. Family and size stay as they were.
void legendaNormal(QWidget* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasilShow() { legendaNormal(controle<QWidget>("rgTipoPessoaBB")); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TabRealShow() { legendaNormal(controle<QWidget>("rgTipoPessoaReal")); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TabCreditoCCBBShow() {
    for (const char* nome : {"rgCamaraCompensacaoReal", "rgTipoServicoReal"}) legendaNormal(controle<QWidget>(nome));
}
