// The payable detail's "Modalidade Pagamento" tab driving the real modality window: slip, PIX and bill rows
// saved with the title, the module's bank registry, and the whole path from the list opened by its form name.
#include <QLabel>

#include "finance/modalities/banco.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/banco.h"
#include "framework/rotinas.h"
#include "framework/pesquisa_global.h"
#include "platform/slip/febraban.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/window_registry.h"
#include "tests/finance/payables/pagar_fixture.h"

namespace pagar_test {

namespace {

// The lookup dialog the pages use, made for the test when no other test left one.
struct PesquisaDoTeste {
    const bool propria = !F_PesquisaGlobal;
    PesquisaDoTeste() {
        if (propria) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    }
    ~PesquisaDoTeste() {
        if (!propria) return;
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
    }
};

const char* const kCampoLivre = "1090000012345678901234567";

// The shown field of the modality window bound to `campo` (each bank's page has its own).
ui::DBEdit* campoMostrado(QWidget& w, const QString& campo) {
    for (ui::DBEdit* e : w.findChildren<ui::DBEdit*>())
        if (e->field() && e->field()->fieldName() == campo && korva::test::whyUnusable(e, false).isEmpty()) return e;
    ADD_FAILURE() << "no shown field for " << campo.toStdString();
    return nullptr;
}

// On the open modality window: an Itaú row for a slip of another bank ("31") of `valor`, typed as its
// typeable line, then saved.
void gravaBoletoItau(TF_Titulo_Pagar_Detalhe_Modalidade& w, db::Query& row, double valor) {
    using namespace korva::test;
    const QString linha =
        slip::linhaDigitavel(slip::montaCodigoBarras("341", 1234, qRound64(valor * 100), kCampoLivre));
    type(w.DBEdit2, "341");
    auto* forma = w.controle<ui::ComboBox>("dbFormaLancamentoItau");
    choose(forma, forma->itemText(17));
    type(w.controle<ui::DBEdit>("dbtCodBancoFornItau"), "341");
    auto* layout = w.controle<ui::RadioGroup>("rgTipoLayoutItau");
    choose(layout, layout->items().at(1));  // the typeable line
    type(w.controle<ui::Edit>("edtCodBarItau"), linha);
    EXPECT_DOUBLE_EQ(row.fieldByName("VALOR_DOCUMENTO").asFloat(), valor);
    type(campoMostrado(w, "VALOR"), QString::number(valor, 'f', 2).replace('.', ','));
    EXPECT_DOUBLE_EQ(row.fieldByName("VALOR").asFloat(), valor);
    press(w.B_Grava);
}

// The stored Itaú rows of title 4900 that hold that slip.
int boletosItauGravados(Pagar& t, double valor) {
    return t.scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 4900 "
                    "AND CODIGO_BANCO_MODALIDADE = 341 AND MODALIDADE_PAGAMENTO = '31' "
                    "AND CAMPO_LIVRE = :L AND ABS(VALOR - :V) < 0.005",
                    {{"L", kCampoLivre}, {"V", valor}})
        .toInt();
}

}  // namespace

TEST_F(Pagar, TheModalityTabSavesASlipRowThroughTheModalityWindow) {
    PesquisaDoTeste pesquisa;
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        // A slip of what is still open on the title.
        const double aberto = q().fieldByName("VALOR_ABERTO").asFloat();
        ASSERT_GT(aberto, 0);
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet4));
        EXPECT_TRUE(d.Q_Titulo_Modalidade->isEmpty());
        EXPECT_TRUE(d.SpeedButton1->isEnabled());  // nothing of the open value has a modality yet

        TF_Titulo_Pagar_Detalhe_Modalidade& w = *d.modalidade();
        db::Query& row = *d.Q_Titulo_Modalidade;
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            EXPECT_EQ(row.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4900);
            gravaBoletoItau(w, row, aberto);
            return int(ui::mrNone);
        });
        korva::test::press(d.SpeedButton1);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
        EXPECT_EQ(boletosItauGravados(*this, aberto), 1);
        EXPECT_EQ(d.Q_Titulo_Modalidade->recordCount(), 1);  // the tab shows the saved row
    });
}

// The other paths of the tab through the real detail, for the distributor's title: a Bradesco PIX row with
// the supplier's key written back to the supplier, a Santander bill split from its bar code, and each
// module's bank registry opened from the page.
TEST_F(Pagar, TheModalityTabSavesPixAndBillRowsAndOpensTheModulesBankRegistry) {
    PesquisaDoTeste pesquisa;
    // The distributor registered as an active entity, as the save's supplier check requires.
    exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, 1\n"
         " FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = 2101 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ENTIDADE E\n"
         " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)");
    exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR\n"
         " WHERE CODIGO_FORNECEDOR = 2101)");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 2101, VALOR = 1234.56 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    exec("DELETE FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    exec("DELETE FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    QString semDigito = "826" + QString("00000123456") + "1234" + "20261231" + QString(17, '5');
    const QString conta = semDigito.left(3) + QString::number(DigitoModulo(semDigito, 10)) + semDigito.mid(3);
    TF_Titulo_Pagar_Detalhe_Modalidade& w = *detalhe().modalidade();
    db::Query& row = *detalhe().Q_Titulo_Modalidade;
    const struct {
        const char* nome;
        std::function<void()> preenche;
        const char* confere;  // a condition the stored row meets
    } casos[] = {
        {"PIX do Bradesco",
         [&] {
             korva::test::type(w.DBEdit2, "237");
             w.controle<ui::ComboBox>("DBCBFormaLancamentoBradesco")->setItemIndex(18);
             EXPECT_EQ(row.fieldByName("CHAVE_PIX").asString(), "FINANCEIRO@CAMPOVERDE.COM.BR");
             row.fieldByName("CHAVE_PIX").setValue("pagamentos@campoverde.com.br");
             row.fieldByName("TIPO_CONTA").setValue("1");
             row.fieldByName("VALOR").setValue(600);
             prompts->answer(ui::mrYes, "Confirma a atualização dos dados");
             korva::test::press(w.B_AtualizaCadForn);
         },
         "CODIGO_BANCO_MODALIDADE = 237 AND MODALIDADE_PAGAMENTO = '45' AND CHAVE_PIX = 'PAGAMENTOS@CAMPOVERDE.COM.BR'"},
        {"conta do Santander",
         [&] {
             korva::test::type(w.DBEdit2, "33");
             w.controle<ui::ComboBox>("dbFormaLancamentoSantander")->setItemIndex(4);
             korva::test::type(w.controle<ui::DBEdit>("edtCodBarraSantanderCtaTriComCodigoBarra"), conta);
             EXPECT_DOUBLE_EQ(row.fieldByName("VALOR").asFloat(), 1234.56);
             row.fieldByName("VALOR").setValue(634.56);  // what the PIX row leaves of the title
         },
         "CODIGO_BANCO_MODALIDADE = 33 AND LENGTH(LINHA_DIGITAVEL_BOLETO) = 48 AND ABS(VALOR - 634.56) < 0.005"},
    };
    // "Cadastrar Bancos" opens the registry the module set up: the billing module's or the notes module's.
    auto cadastroBancos = [&] {
        for (bool faturamento : {true, false}) {
            SCOPED_TRACE(faturamento);
            if (faturamento)
                DefineCadastroBancos(&faturamento::CadastraBancos);
            else
                DefineCadastroBancos(&AbreListaBancos);
            ui::ModalDriver driver;
            bool doFaturamento = false;
            driver.on("F_Banco", [&](ui::Form& f) {
                doFaturamento = dynamic_cast<faturamento::TF_Banco*>(&f) != nullptr;
                return int(ui::mrCancel);
            });
            korva::test::press(w.SpeedButton7);
            EXPECT_EQ(driver.runs(), QStringList{"F_Banco"});
            EXPECT_EQ(doFaturamento, faturamento);
        }
    };
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet4));
        bool primeira = true;
        for (const auto& k : casos) {
            SCOPED_TRACE(k.nome);
            ui::ModalDriver driver;
            driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                if (primeira) cadastroBancos();
                primeira = false;
                k.preenche();
                korva::test::press(w.B_Grava);
                return int(ui::mrNone);
            });
            korva::test::press(d.SpeedButton1);
            EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
            EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 4900 AND ") +
                             k.confere)
                          .toInt(),
                      1);
        }
        EXPECT_EQ(scalar("SELECT CHAVE_PIX FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2101").toString(),
                  "PAGAMENTOS@CAMPOVERDE.COM.BR");
        EXPECT_EQ(d.Q_Titulo_Modalidade->recordCount(), 2);
        EXPECT_FALSE(d.SpeedButton1->isEnabled());  // the two rows cover the title
    });
    DefineCadastroBancos({});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A new modality row of title 4900 typed in the real window: `passo` works in it, then the row is left unsaved.
template <class F>
void naNovaModalidade(Pagar& t, F passo) {
    t.noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet4));
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            passo(*d.modalidade(), *d.Q_Titulo_Modalidade);
            t.prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            korva::test::press(d.modalidade()->B_Sair);
            return int(ui::mrNone);
        });
        korva::test::press(d.SpeedButton1);
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
    });
}

// Leaving the slip bank applies that bank's default bar-code type (237 has one, 104 none); a bank without one
// keeps the row's type on the first-generation and CNAB 240 pages, and only Sicredi's page clears it.
TEST_F(Pagar, TheSlipBankAppliesItsDefaultBarCodeTypeAndOnlySicrediDropsItWithoutOne) {
    PesquisaDoTeste pesquisa;
    const struct {
        int banco;
        const char *tipos, *boleto, *bancoBoleto;
        bool limpa;
    } casos[] = {
        {1, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco", "dbtCodBancoFornBB", false},
        {341, "dbFormaLancamentoItau", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "dbtCodBancoFornItau", false},
        {756, "DBLkC_ModalidadeSicoob", "Liquidação de Títulos do Próprio Banco", "DBEdtCodBancoFornSicoob", false},
        {748, "LkCSicrediModalidade", "Liquidação de Títulos do Próprio Banco", "DBEdt_CodBancoFornSicredi", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        naNovaModalidade(*this, [&](TF_Titulo_Pagar_Detalhe_Modalidade& w, db::Query& row) {
            using namespace korva::test;
            type(w.DBEdit2, QString::number(k.banco));
            choose(w.controle<QWidget>(k.tipos), QString::fromUtf8(k.boleto));
            auto* banco = w.controle<ui::DBEdit>(k.bancoBoleto);
            ASSERT_TRUE(typeOnPage(banco, "237"));
            EXPECT_EQ(row.fieldByName("ID_TIPO_CODBAR").asInteger(), 237);
            ASSERT_TRUE(typeOnPage(banco, "104"));
            EXPECT_EQ(row.fieldByName("ID_TIPO_CODBAR").isNull(), k.limpa);
            if (!k.limpa) {
                EXPECT_EQ(row.fieldByName("ID_TIPO_CODBAR").asInteger(), 237);
            }
        });
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The regional pages as a user fills a slip row: the payment type from the bank's list, the slip bank
// (whose default bar-code type maps the slip), then the typeable line, decomposed into the row when left.
TEST_F(Pagar, ARegionalSlipIsTypedFromTheTypeListSlipBankAndTypeableLine) {
    PesquisaDoTeste pesquisa;
    const QString linha = slip::linhaDigitavel(slip::montaCodigoBarras("237", 1234, 45678, kCampoLivre));
    const struct {
        int banco;
        const char *tipos, *pagina, *bancoBoleto, *leiaute, *entrada;
    } casos[] = {
        {756, "DBLkC_ModalidadeSicoob", "TbSDupBancariaSicoob", "DBEdtCodBancoFornSicoob", "RdGTipoLayoutSicoob", "EdtCodBarraSicoob"},
        {748, "LkCSicrediModalidade", "TbSDupBancariaSicredi", "DBEdt_CodBancoFornSicredi", "RdGTipoLayoutSicredi",
         "Edt_CodBarraSicredi"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.banco);
        naNovaModalidade(*this, [&](TF_Titulo_Pagar_Detalhe_Modalidade& w, db::Query& row) {
            using namespace korva::test;
            type(w.DBEdit2, QString::number(k.banco));
            choose(w.controle<QWidget>(k.tipos), QString::fromUtf8("Pagamento de Títulos de Outros Bancos"));
            EXPECT_EQ(row.fieldByName("MODALIDADE_PAGAMENTO").asString(), "31");
            EXPECT_TRUE(w.controle<ui::TabSheet>(k.pagina)->isVisible());
            ASSERT_TRUE(typeOnPage(w.controle<ui::DBEdit>(k.bancoBoleto), "237"));
            EXPECT_EQ(row.fieldByName("ID_TIPO_CODBAR").asInteger(), 237);
            auto* leiaute = w.controle<ui::RadioGroup>(k.leiaute);
            choose(leiaute, leiaute->items().at(1));  // the typeable line
            ASSERT_TRUE(typeOnPage(w.controle<ui::Edit>(k.entrada), linha));
            EXPECT_DOUBLE_EQ(row.fieldByName("VALOR_DOCUMENTO").asFloat(), 456.78);
            EXPECT_EQ(row.fieldByName("CAMPO_LIVRE").asString(), kCampoLivre);
        });
    }
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Itaú, whatever the type chosen: the supplier's branch and account with their captions only for the types
// that credit them, and only the service kinds the type allows (of eleven: the last two never change).
TEST_F(Pagar, ItausTypesEnableTheAccountAndTheServiceKindsTheyAllow) {
    PesquisaDoTeste pesquisa;
    const struct {
        const char* tipo;
        bool conta;
        const char *servicos, *servicosDup;  // enabled options, by position
    } casos[] = {
        {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", true, "123_56789", "___"},
        {"CHEQUE PAGAMENTO/ADMINISTRATIVO", false, "123_56789", "___"},
        {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", false, "123_56789", "___"},
        {"DARF NORMAL", true, "___4_____", "___"},
        {"IPTU", true, "___4_____", "__3"},
        {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", true, "__3_____9", "12_"},
        {"CARTÃO SALÁRIO", true, "____5____", "___"},
    };
    naNovaModalidade(*this, [&](TF_Titulo_Pagar_Detalhe_Modalidade& w, db::Query&) {
        korva::test::type(w.DBEdit2, "341");
        auto* servico = w.controle<ui::RadioGroup>("rgTipoServicoItau");
        auto* servicoDup = w.controle<ui::RadioGroup>("rgTipoServicoDupItau");
        ASSERT_EQ(servico->items().size(), 11);
        auto habilitadas = [](ui::RadioGroup* g, int n) {
            QString r;
            for (int i = 0; i < n; ++i) r += g->button(i)->isEnabled() ? QChar('1' + i) : QChar('_');
            return r;
        };
        for (const auto& k : casos) {
            SCOPED_TRACE(k.tipo);
            korva::test::choose(w.controle<QWidget>("dbFormaLancamentoItau"), QString::fromUtf8(k.tipo));
            int legendas = 0;
            for (const char* nome : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau"}) {
                auto* edit = w.controle<QWidget>(nome);
                EXPECT_EQ(edit->isEnabled(), k.conta) << nome;
                for (QLabel* rotulo : w.findChildren<QLabel*>()) {
                    if (rotulo->buddy() != edit) continue;
                    ++legendas;
                    EXPECT_EQ(rotulo->isEnabled(), k.conta) << nome;
                }
            }
            EXPECT_EQ(legendas, 4);
            EXPECT_EQ(habilitadas(servico, 9), k.servicos);
            EXPECT_TRUE(servico->button(9)->isEnabled() && servico->button(10)->isEnabled());
            EXPECT_EQ(habilitadas(servicoDup, 3), k.servicosDup);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A stored row of the Bradesco Pagfor page opened with "Modifica": a slip row shows its slip bank, its
// bar-code type and the type's fields at once; a DOC row of the same holder shows the purposes of that kind.
TEST_F(Pagar, AStoredBradescoPagforRowShowsItsSlipAndItsDocKindOnOpening) {
    PesquisaDoTeste pesquisa;
    exec("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,\n"
         " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR,\n"
         " CAMPO_LIVRE, CODIGO_INDICE) VALUES (:I, 4900, 100, 237, :T, :D, 237, :C, :L, 1)",
         {{"I", 9001}, {"T", "31"}, {"D", "Título de Terceiro (Boleto Bancário)"}, {"C", 237}, {"L", QVariant()}});
    const struct {
        const char* tipo;
        std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> confere;
    } casos[] = {
        {"31",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& w) {
             EXPECT_EQ(w.controle<ui::Label>("lbbanco")->text(), "Banco Bradesco S.A.");
             EXPECT_EQ(w.controle<ui::Label>("lblTipoCodBar")->text(), "Boleto padrão FEBRABAN");
             EXPECT_TRUE(w.Q_Grid->active() && !w.Q_Grid->isEmpty());
         }},
        {"03",
         [](TF_Titulo_Pagar_Detalhe_Modalidade& w) {
             EXPECT_TRUE(w.controle<QWidget>("MovrenRadioGroup3")->isHidden());
             EXPECT_FALSE(w.controle<QWidget>("MovrenRadioGroup4")->isHidden());
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        exec("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = :T, CAMPO_LIVRE = :L,\n"
             " DESCRICAO_MODALIDADE = :D WHERE ID_TITULO_PAGAR_MODALIDADE = 9001",
             {{"T", k.tipo}, {"L", QString(k.tipo) == "03" ? QVariant("D") : QVariant()},
              {"D", QString(k.tipo) == "03" ? "DOC - Documento Ordem de Crédito" : "Título de Terceiro (Boleto Bancário)"}});
        noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_TRUE(korva::test::pickTab(d.TabSheet4));
            ASSERT_TRUE(d.Q_Titulo_Modalidade->locate("ID_TITULO_PAGAR_MODALIDADE", 9001));
            ui::ModalDriver driver;
            driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
                k.confere(*d.modalidade());
                prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                korva::test::press(d.modalidade()->B_Sair);
                return int(ui::mrNone);
            });
            korva::test::press(d.SpeedButton2);
            EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Clearing a stored slip row's bar-code type takes its label and its field grid away, so none of the old
// type's fields is edited or written; leaving the slip bank empty is refused even with no type.
TEST_F(Pagar, ClearingTheBarCodeTypeClearsItsLabelAndFieldsAndTheSlipBankIsRequired) {
    PesquisaDoTeste pesquisa;
    exec("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 237");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,\n"
         " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR,\n"
         " CODIGO_INDICE) VALUES (9001, 4900, 100, 237, '31', :D, 237, 237, 1)",
         {{"D", QString::fromUtf8("Título de Terceiro (Boleto Bancário)")}});
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet4));
        ASSERT_TRUE(d.Q_Titulo_Modalidade->locate("ID_TITULO_PAGAR_MODALIDADE", 9001));
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& w = *d.modalidade();
            auto* tipo = w.controle<ui::DBEdit>("dbtTipoCodBar");
            auto* rotulo = w.controle<ui::Label>("lblTipoCodBar");
            auto* bancoBoleto = w.controle<ui::DBEdit>("edBanco");
            EXPECT_EQ(rotulo->text(), "Boleto padrão FEBRABAN");
            EXPECT_TRUE(w.Q_Grid->active() && !w.Q_Grid->isEmpty());
            korva::test::type(tipo, "");
            EXPECT_TRUE(w.MainTable->fieldByName("ID_TIPO_CODBAR").isNull());
            EXPECT_EQ(rotulo->text(), "");
            EXPECT_FALSE(w.Q_Grid->active()) << "no fields of a type no longer chosen";
            EXPECT_EQ(w.controle<ui::DBEdit>("dbeCampoBoletoBrd")->text(), "");
            // No type and the slip bank left empty: warned, and the focus stays on the bank.
            prompts->answer(ui::mrOk, "Informe o banco do fornecedor/pagamento para continuar!");
            EXPECT_FALSE(korva::test::type(bancoBoleto, ""));
            EXPECT_TRUE(korva::test::type(bancoBoleto, "237")) << "a bank given lets the focus go";
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            korva::test::press(w.B_Sair);
            return int(ui::mrNone);
        });
        korva::test::press(d.SpeedButton2);
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
    });
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Bradesco's "Pix Transferência" takes the supplier's registered key and key type, and the key edit is
// bounded by that type at once; a supplier without a key leaves the row's key empty, not blank text.
TEST_F(Pagar, APixRowTakesTheSuppliersKeyBoundedByItsTypeOrNoKeyAtAll) {
    PesquisaDoTeste pesquisa;
    const struct {
        QVariant chave, tipo;
        int maximo;
    } casos[] = {{"+5567999990000", "01", 14}, {"FINANCEIRO@LENHA.COM.BR", "02", 77}, {QVariant(), QVariant(), 40}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.chave.toString().toStdString());
        exec("UPDATE KORVA_MAT.FORNECEDOR SET CHAVE_PIX = :C, TIPO_CHAVE = :T WHERE CODIGO_FORNECEDOR = 310",
             {{"C", k.chave}, {"T", k.tipo}});
        naNovaModalidade(*this, [&](TF_Titulo_Pagar_Detalhe_Modalidade& w, db::Query& row) {
            korva::test::type(w.DBEdit2, "237");
            korva::test::choose(w.controle<QWidget>("DBCBFormaLancamentoBradesco"), QString::fromUtf8("Pix Transferência"));
            EXPECT_EQ(row.fieldByName("CHAVE_PIX").isNull(), k.chave.isNull());
            EXPECT_EQ(row.fieldByName("TIPO_CHAVE").isNull(), k.tipo.isNull());
            EXPECT_EQ(row.fieldByName("CHAVE_PIX").asString(), k.chave.toString());
            EXPECT_EQ(w.controle<ui::Memo>("DBM_chave_pix")->maxLength(), k.maximo);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A title paid to a separate payee: choosing the paying bank again never writes the supplier's bank over the
// favoured party's account, which the window keeps locked.
TEST_F(Pagar, ASeparatePayeesRowKeepsItsFavouredBankWhenThePayingBankIsChosen) {
    PesquisaDoTeste pesquisa;
    exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341 WHERE CODIGO_FORNECEDOR = 310");
    exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 4900");
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,\n"
         " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_INDICE)\n"
         " VALUES (9002, 4900, 100, 237, '45', 'Pix Transferência', 1)");
    noAltera(4900, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(korva::test::pickTab(d.TabSheet4));
        ASSERT_TRUE(d.Q_Titulo_Modalidade->locate("ID_TITULO_PAGAR_MODALIDADE", 9002));
        ui::ModalDriver driver;
        driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Modalidade& w = *d.modalidade();
            korva::test::type(w.DBEdit2, "237");
            EXPECT_TRUE(d.Q_Titulo_Modalidade->fieldByName("CODIGO_BANCO_FORNECEDOR").isNull());
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            korva::test::press(w.B_Sair);
            return int(ui::mrNone);
        });
        korva::test::press(d.SpeedButton2);
        EXPECT_EQ(driver.runs(), QStringList{"F_Titulo_Pagar_Detalhe_Modalidade"});
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The whole path from the list as a module opens it by its form name: the demo title picked on the list,
// "Altera", the detail's "Modalidade Pagamento" tab, an Itaú slip row typed and saved, and the title saved
// with it.
TEST_F(Pagar, TheListOpenedByItsFormNameReachesTheModalityTabOfADemoTitle) {
    PesquisaDoTeste pesquisa;
    RegistraJanelasPagar();
    std::unique_ptr<ui::Form> janela(ui::createWindow("F_Titulo_Pagar"));
    auto* l = dynamic_cast<TF_Titulo_Pagar*>(janela.get());
    ASSERT_NE(l, nullptr);
    l->show();  // the search of the show handler lists the open titles of every company
    db::Query& t = *l->MainTable;
    ASSERT_TRUE(t.locate("SEQUENCIAL_TITULO_PAGAR", 4900));
    const double aberto = t.fieldByName("VALOR_ABERTO").asFloat();
    ASSERT_GT(aberto, 0);

    TF_Titulo_Pagar_Detalhe& d = *l->detalhe();
    ui::ModalDriver driver;
    driver.on("F_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 4900);
        korva::test::pickTab(d.TabSheet4);
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        korva::test::press(d.SpeedButton1);
        EXPECT_EQ(d.Q_Titulo_Modalidade->recordCount(), 1);
        korva::test::press(d.B_Grava);
        return int(ui::mrNone);
    });
    driver.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
        gravaBoletoItau(*d.modalidade(), *d.Q_Titulo_Modalidade, aberto);
        return int(ui::mrNone);
    });
    korva::test::press(l->B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(driver.runs(), (QStringList{"F_Titulo_Pagar_Detalhe", "F_Titulo_Pagar_Detalhe_Modalidade"}));
    EXPECT_EQ(t.state(), db::DataSetState::Browse);  // the detail saved the title and closed
    EXPECT_EQ(boletosItauGravados(*this, aberto), 1);
    l->hide();
}

}  // namespace pagar_test
