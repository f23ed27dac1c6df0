// The bank registry: a new bank's values, the remittance number, the homologation lock, bar-code types
// (one default, deleting, copying) and statement history codes.
#include <QApplication>

#include "finance/modalities/banco.h"
#include "finance/modalities/banco_detalhe_extrato_bancario.h"
#include "finance/modalities/tipo_codbar.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

class CadastroBancos : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::ScriptedPrompter::setFailureReporter([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompter = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        lista = std::make_unique<TF_Banco>(nullptr);
        lista->Q_Banco->open();
    }
    void TearDown() override {
        lista.reset();
        ui::setExceptionHandler({});
        escopo.reset();
    }
    db::Query& bancos() { return *lista->Q_Banco; }
    TF_Banco_Detalhe& detalhe() { return *lista->F_Banco_Detalhe; }
    QVariant scalar(const QString& sql) { return base.host().scalar(sql); }
    // The detail shown on bank `codigo` in edit, as "Altera" shows it.
    void altera(int codigo) {
        ASSERT_TRUE(bancos().locate("CODIGO_BANCO", codigo));
        bancos().edit();
        detalhe().MainTable = &bancos();
        detalhe().FormShow();
    }

    korva::test::TempDatabase base{true};
    ui::ScriptedPrompter* prompter = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    std::unique_ptr<TF_Banco> lista;
    QStringList erros;
};

// The row of `codigo` in the list's grid, clicked as the user picks it.
void escolheBanco(TF_Banco& lista, int codigo) {
    const int linha = korva::test::rowShowing(lista.DBGrid1, QString::number(codigo));
    ASSERT_GE(linha, 0) << codigo;
    korva::test::clickRow(lista.DBGrid1, linha);
}

TEST_F(CadastroBancos, UmBancoNovoPelaJanela) {
    lista->show();
    struct Caso {
        int codigo;
        const char* numeroInicial;
        const char* guardado;
    } casos[] = {{911, "", "1"}, {912, "0", "1"}, {913, "-3", "1"}, {914, "7", "7"}};
    ui::ModalDriver driver;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        driver.on("F_Banco_Detalhe", [&](ui::Form&) {
            TF_Banco_Detalhe& d = detalhe();
            EXPECT_FALSE(d.DBEdit1->isReadOnly());  // a bank being inserted is never locked
            // The code of a stored bank brings its name and page; a code no bank has empties them.
            korva::test::type(d.DBEdit1, "341");
            EXPECT_FALSE(d.DBEdit2->text().isEmpty());
            korva::test::type(d.DBEdit1, QString::number(c.codigo));
            EXPECT_TRUE(d.DBEdit2->text().isEmpty());
            EXPECT_TRUE(d.DBEdit3->text().isEmpty());
            korva::test::type(d.DBEdit2, "Banco de Teste");
            // Letters never reach the ISPB code, and a ninth digit is refused.
            korva::test::pickTab(d.findChild<QWidget*>("TabPagamentoEletronico"));
            korva::test::type(d.findChild<QWidget*>("edtCodigoISPB"), "12ab345c678901");
            korva::test::type(d.findChild<QWidget*>("edtNumeroInicialRemessa"), c.numeroInicial);
            if (c.codigo == 914) korva::test::choose(d.cbLeiaute, "CNAB 400");
            korva::test::press(d.B_Grava);
            return int(ui::mrOk);
        });
        korva::test::press(lista->B_Novo);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(scalar(QString("SELECT NOME || '|' || LEIAUTE_PAGFOR || '|' || NUMERO_INICIAL_REMESSA_PAGFOR || '|' ||"
                                 " CODIGO_ISPB || '|' || ANO_QUANTIDADE_CASAS || '|' || DESCRICAO_VENCIMENTO || '|' ||"
                                 " TIPO_NUMERACAO_BOLETO || NUMERO_DOCUMENTO_BOLETO || '|' || QUANTIDADE_CHEQUES ||"
                                 " BANCO_CORRESPONDENTE || LINHA_VALOR || COLUNA_ANO || IMPRESSAO_OITAVOS || '|' ||"
                                 " COALESCE(LINHA_VENCIMENTO, COLUNA_VENCIMENTO, DIGITO_IMPRESSORA_CHEQUE, 'vazios')"
                                 " FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = %1")
                             .arg(c.codigo))
                      .toString(),
                  QString("Banco de Teste|%1|%2|12345678|4|BOM PARA |BT|00000|vazios")
                      .arg(c.codigo == 914 ? "CNAB 400" : "CNAB 240", c.guardado));
    }
    EXPECT_EQ(driver.runs().size(), 4);
}

TEST_F(CadastroBancos, ChequeEProdutosDeUmBancoAlterado) {
    // The module's lookup dialog, as loading the module creates it.
    TF_PesquisaGlobal5 pesquisa(nullptr);
    TF_PesquisaGlobal5* antes = F_PesquisaGlobal5;
    F_PesquisaGlobal5 = &pesquisa;
    struct Restaura {
        TF_PesquisaGlobal5* p;
        ~Restaura() { F_PesquisaGlobal5 = p; }
    } restaura{antes};
    lista->show();
    escolheBanco(*lista, 237);
    ui::ModalDriver driver;
    QStringList oferecidos, focados;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            oferecidos << p.Query->fieldByName(QString::fromUtf8("Código")).asString();
        return p.Query->locate(QString::fromUtf8("Código"), 2) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    const auto dialogo = [&](const char* nome, const char* linha, const char* coluna) {
        driver.on(nome, [&, linha, coluna](ui::Form& f) {
            QWidget* foco = QApplication::focusWidget();
            focados << (foco && f.isAncestorOf(foco) ? foco->objectName() : QString("-"));
            korva::test::type(f.findChild<QWidget*>("edLinha"), linha);
            korva::test::type(f.findChild<QWidget*>("edColuna"), coluna);
            if (auto* casas = f.findChild<QWidget*>("cbCaracteres")) korva::test::choose(casas, "2 - AA");
            korva::test::press(f.findChild<QWidget*>("B_Sair"));
            return int(ui::mrOk);
        });
    };
    dialogo("F_Detalhe_Banco_Cheque_Ano", "3", "61");
    dialogo("F_Detalhe_Banco_Cheque_Vencimento", "9", "12");
    driver.on("F_Banco_Detalhe", [&](ui::Form&) {
        TF_Banco_Detalhe& d = detalhe();
        korva::test::pressOnPage(d.findChild<QWidget*>("b_ano"));
        korva::test::pressOnPage(d.findChild<QWidget*>("btVencimento"));
        // A product already linked is not offered again; the chosen one is linked at once.
        korva::test::pressOnPage(d.findChild<QWidget*>("SpeedButton2"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237 AND"
                         " ID_PRODUTO_FINANCEIRO = 2").toInt(), 1);
        auto* produtos = d.findChild<QWidget*>("DBGrid4");
        korva::test::pickTabsOf(produtos);
        korva::test::clickRow(produtos, korva::test::rowShowing(produtos, "Pagamento a Fornecedores"));
        prompter->answer(ui::mrYes, "Deseja excluir o registro ?");
        korva::test::press(d.findChild<QWidget*>("SpeedButton4"));
        korva::test::press(d.B_Grava);
        return int(ui::mrOk);
    });
    korva::test::press(lista->B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(driver.runs(), (QStringList{"F_Banco_Detalhe", "F_Detalhe_Banco_Cheque_Ano",
                                          "F_Detalhe_Banco_Cheque_Vencimento", "F_PesquisaGlobal5"}));
    EXPECT_FALSE(oferecidos.contains("1"));
    EXPECT_TRUE(oferecidos.contains("2"));
    // A position dialog opens on its "Linha".
    EXPECT_EQ(focados.value(0), "edLinha");
    EXPECT_EQ(scalar("SELECT LINHA_ANO || '/' || COLUNA_ANO || '/' || ANO_QUANTIDADE_CASAS || '/' || LINHA_VENCIMENTO"
                     " || '/' || COLUNA_VENCIMENTO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237").toString(),
              "3/61/2/9/12");
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(ID_PRODUTO_FINANCEIRO) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO"
                     " WHERE CODIGO_BANCO = 237").toString(),
              "2");
}

TEST_F(CadastroBancos, TravaDeHomologacaoDiretaEPorCorrespondente) {
    // Bank 237's account 10 has its slips homologated in the demo plant; bank 341's account becomes the
    // correspondent of another bank's homologated account.
    auto& c = base.host();
    c.execute("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
    EXPECT_FALSE(ExisteHomologacaoBoleto(237));
    c.execute(
        "INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_CONTA_CORRENTE)"
        " VALUES (900, 1, 10)");
    EXPECT_TRUE(ExisteHomologacaoBoleto(237));
    EXPECT_FALSE(ExisteHomologacaoBoleto(341));
    c.execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = 20 WHERE SEQUENCIAL_CONTA_CORRENTE = "
        "10");
    EXPECT_TRUE(ExisteHomologacaoBoleto(341));
    // Bank 341 opened with "Altera": code, name and correspondent flag locked, the web page not.
    lista->show();
    escolheBanco(*lista, 341);
    ui::ModalDriver driver;
    driver.on("F_Banco_Detalhe", [&](ui::Form&) {
        EXPECT_TRUE(detalhe().DBEdit1->isReadOnly());
        EXPECT_TRUE(detalhe().DBEdit2->isReadOnly());
        EXPECT_FALSE(detalhe().DBCheckBox1->isEnabled());
        EXPECT_FALSE(detalhe().DBEdit3->isReadOnly());
        return int(ui::mrCancel);
    });
    korva::test::press(lista->B_Altera);
    EXPECT_EQ(driver.runs(), QStringList{"F_Banco_Detalhe"});
}

TEST_F(CadastroBancos, UmTipoPadraoPorBanco) {
    altera(341);
    detalhe().show();
    db::Query& tipos = *detalhe().Q_TipoCodBar;
    ASSERT_EQ(tipos.recordCount(), 1);
    TF_TipoCodBar& editor = *detalhe().F_TipoCodBar;
    // A second type added with "Adiciona": marked default it is refused, unmarked it saves.
    ui::ModalDriver driver;
    driver.on("F_TipoCodBar", [&](ui::Form&) {
        EXPECT_EQ(tipos.fieldByName("CODIGO_BARRA_PADRAO").asInteger(), 0);
        EXPECT_EQ(tipos.fieldByName("CODIGO_BANCO").asInteger(), 341);
        korva::test::type(editor.dbDescricaoTipo, "Segundo tipo");
        korva::test::tick(editor.Chk_Padrao, true);
        prompter->answer(ui::mrOk,
                         QString::fromUtf8("Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
        korva::test::press(editor.B_Grava);
        EXPECT_EQ(tipos.state(), db::DataSetState::Insert);
        korva::test::tick(editor.Chk_Padrao, false);
        korva::test::press(editor.B_Grava);
        EXPECT_EQ(tipos.state(), db::DataSetState::Browse);
        EXPECT_EQ(tipos.fieldByName("CODIGO_BARRA_PADRAO").asInteger(), 0);
        return int(ui::mrNone);
    });
    korva::test::pressOnPage(detalhe().findChild<QWidget*>("bt_AdicionaTpCodBar"));
    // The default itself saves again (its own id is not "another").
    ASSERT_TRUE(tipos.locate("ID_TIPO_CODBAR", 341));
    driver.on("F_TipoCodBar", [&](ui::Form&) {
        EXPECT_TRUE(editor.Chk_Padrao->isChecked());
        korva::test::press(editor.B_Grava);
        EXPECT_EQ(tipos.state(), db::DataSetState::Browse);
        return int(ui::mrNone);
    });
    korva::test::press(detalhe().findChild<QWidget*>("bt_ModificaTpCodBar"));
    EXPECT_EQ(driver.runs(), (QStringList{"F_TipoCodBar", "F_TipoCodBar"}));
    EXPECT_EQ(prompter->pendingAnswers(), 0);
    // The grid draws the default type blue and the other black.
    auto* grade = detalhe().findChild<ui::DBGrid*>("DBGrid1");
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    for (int linha = 0; linha < 2; ++linha) {
        const QModelIndex i = grade->model()->index(linha, 1);
        const bool padrao = grade->model()->index(linha, 0).data().toString() == "341";
        EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), padrao ? QColor(Qt::blue) : QColor(Qt::black))
            << i.data().toString().toStdString();
    }
}

TEST_F(CadastroBancos, ExclusaoDoTipoSoDepoisDoUltimoSim) {
    altera(341);
    const auto campos = [&] {
        return scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 341").toInt();
    };
    const auto tipo = [&] {
        return scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 341").toInt();
    };
    ASSERT_EQ(campos(), 14);
    // The detail shown, its bar-code types' page picked and its "Excluir" pressed.
    detalhe().show();
    auto* exclui = detalhe().findChild<QWidget*>("bt_ExcluirTpCodBar");
    prompter->answer(ui::mrNo, "Existem registros de campos para esse tipo de CodBar.");
    korva::test::pressOnPage(exclui);
    EXPECT_EQ(campos(), 14);
    prompter->answer(ui::mrYes, "Existem registros de campos").answer(ui::mrNo, "Deseja excluir registro?");
    korva::test::press(exclui);
    EXPECT_EQ(campos(), 14);  // declining the second question deletes nothing
    EXPECT_EQ(tipo(), 1);
    prompter->answer(ui::mrYes, "Existem registros de campos").answer(ui::mrYes, "Deseja excluir registro?");
    korva::test::press(exclui);
    EXPECT_EQ(campos(), 0);
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(CadastroBancos, CopiaDoTipoTudoOuNada) {
    auto& c = base.host();
    const auto tiposDe = [&](int banco) {
        return scalar(
                   QString("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1").arg(banco))
            .toInt();
    };
    // A failure in the middle of the field rows: nothing of the copy is left.
    c.execute(
        "CREATE TRIGGER falha_copia BEFORE INSERT ON \"KORVA_FIN.CONFIG_BOLETO\" WHEN NEW.ORDEM = 5"
        " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    EXPECT_THROW(CopiaTipoCodBar(341, 1), std::exception);
    EXPECT_EQ(tiposDe(1), 1);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 1 AND ID_TIPO_CODBAR <> 1")
            .toInt(),
        0);
    c.execute("DROP TRIGGER falha_copia");
    // To the same bank: the type and all its rows, never a second default.
    CopiaTipoCodBar(341, 341);
    EXPECT_EQ(tiposDe(341), 2);
    EXPECT_EQ(
        scalar(
            "SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND CODIGO_BARRA_PADRAO = 1")
            .toInt(),
        1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO C, KORVA_FIN.TIPO_CODBAR T WHERE "
                     "T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR"
                     " AND T.CODIGO_BANCO = 341")
                  .toInt(),
              28);
    // The dialog: a destination no bank has is reported and nothing is copied.
    TF_Copia_Config_Boleto dlg(nullptr);
    dlg.idTipoCodBarOrigem = 341;
    dlg.show();
    korva::test::type(dlg.edtBanco, "9999");
    prompter->answer(ui::mrOk, "Banco Destino informado (");
    korva::test::press(dlg.B_OK);
    EXPECT_EQ(prompter->pendingAnswers(), 0);
    EXPECT_EQ(tiposDe(9999), 0);
}

TEST_F(CadastroBancos, CampoDoMapaPeloDicionario) {
    EXPECT_TRUE(CampoDaModalidade("CAMPO_LIVRE"));
    EXPECT_FALSE(CampoDaModalidade("campo_livre"));
    EXPECT_FALSE(CampoDaModalidade("NAO_EXISTE"));
    EXPECT_FALSE(CampoDaModalidade("X' OR '1'='1"));
    altera(341);
    db::Query& tipos = *detalhe().Q_TipoCodBar;
    ASSERT_TRUE(tipos.locate("ID_TIPO_CODBAR", 341));
    TF_TipoCodBar& editor = *detalhe().F_TipoCodBar;
    editor.show();
    // The field rows show under their kind, bar code and typeable line, every group open.
    EXPECT_EQ(editor.grdCfgBoleto->displayedRowCount(), 14);
    EXPECT_EQ(editor.grdCfgBoleto->model()->rowCount(), 16);
    // A field row added with the type editor's "Adiciona": a name that is no column of the modality rows is
    // refused on leaving it and on saving; a column's name is its description too.
    db::Query& campos = *editor.Q_Config_Boleto;
    int gravados = 0;
    ui::ModalDriver driver;
    driver.on("F_Config_Boleto", [&](ui::Form&) {
        TF_Config_Boleto& campo = *editor.F_Config_Boleto;
        EXPECT_EQ(campos.fieldByName("ORDEM").asInteger(), 7);  // after the bar code's six rows
        EXPECT_EQ(campos.fieldByName("TIPO").asInteger(), 0);
        prompter->answer(ui::mrOk, QString::fromUtf8("Nome de Campo Inválido!"));
        korva::test::type(campo.DBEdit2, "NAO_EXISTE");
        prompter->answer(ui::mrOk, QString::fromUtf8("Nome de Campo Inválido!"));
        korva::test::press(campo.B_Grava);
        EXPECT_EQ(campos.state(), db::DataSetState::Insert);
        korva::test::type(campo.DBEdit2, "NOSSO_NUMERO");
        EXPECT_EQ(campos.fieldByName("DESCRICAO").asString(), "NOSSO_NUMERO");
        korva::test::press(campo.B_Grava);
        gravados = scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 341 AND "
                          "NOME_CAMPO = 'NOSSO_NUMERO' AND ORDEM = 7").toInt();
        return int(ui::mrNone);
    });
    korva::test::press(editor.bt_Adiciona);
    EXPECT_EQ(driver.runs(), QStringList{"F_Config_Boleto"});
    EXPECT_EQ(gravados, 1);
    EXPECT_EQ(prompter->pendingAnswers(), 0);
}

TEST_F(CadastroBancos, HistoricosDeCreditoEDebito) {
    altera(237);
    detalhe().show();
    db::Query& h = *detalhe().Q_HistConcBanco;
    TF_Banco_Detalhe_Extrato_Bancario& editor = *detalhe().F_Banco_Detalhe_Extrato_Bancario;
    ui::ModalDriver driver;
    driver.on("F_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
        EXPECT_EQ(h.fieldByName("ATUALIZA_EXTRATO").asInteger(), 1);
        EXPECT_EQ(h.fieldByName("FORMA_BUSCA_HIST_BANCARIO").asInteger(), 0);
        EXPECT_EQ(h.fieldByName("CODIGO_BANCO").asInteger(), 237);
        // Each history typed and left: a refused one keeps the focus until corrected.
        const struct {
            bool credito;
            int codigo;
            const char* mensagem;
        } casos[] = {
            {true, 20, "Histórico Bancário não é do tipo 'Crédito'."},
            {true, 77, "Histórico Bancário Inexistente."},
            {true, 11, nullptr},
            {false, 10, "Histórico Bancário não é do tipo 'Débito'."},
            {false, 21, nullptr},
        };
        for (const auto& k : casos) {
            if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
            EXPECT_EQ(korva::test::type(k.credito ? editor.DBEdit2 : editor.DBEdit3, QString::number(k.codigo)),
                      k.mensagem == nullptr)
                << k.codigo;
        }
        EXPECT_EQ(h.fieldByName("DESC_HIST_CRE").asString(), "TED RECEBIDA");
        EXPECT_EQ(h.fieldByName("DESC_HIST_DEB").asString(), "PAGAMENTO FORNECEDOR");
        prompter->answer(ui::mrOk, QString::fromUtf8("Campo descrição precisa ser preenchido."));
        korva::test::press(editor.B_Grava);
        EXPECT_EQ(h.state(), db::DataSetState::Insert);
        korva::test::type(editor.DBEdit1, "pix recebido");
        korva::test::press(editor.B_Grava);
        return int(ui::mrNone);
    });
    korva::test::pressOnPage(detalhe().findChild<QWidget*>("b_adiciona"));
    EXPECT_EQ(driver.runs(), QStringList{"F_Banco_Detalhe_Extrato_Bancario"});
    EXPECT_EQ(prompter->pendingAnswers(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 237 "
                     "AND HISTORICO_CORRESPONDENTE = 'PIX RECEBIDO'")
                  .toInt(),
              1);
}

// A statement history is changed and deleted from the bank's page: a bank being edited is saved first
// and stays in edit, a bank only being looked at is not put into edit by it.
TEST_F(CadastroBancos, HistoricoModificadoEExcluido) {
    TF_Banco_Detalhe_Extrato_Bancario& editor = *detalhe().F_Banco_Detalhe_Extrato_Bancario;
    const QString guardado = "SELECT HISTORICO_CORRESPONDENTE FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                             "WHERE ID_HISTOR_CONCILIACAO_EXTRATO = 1";
    altera(237);
    detalhe().show();
    ui::ModalDriver driver;
    driver.on("F_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
        EXPECT_EQ(editor.DBEdit1->text(), "TED DIF TITULARIDADE");
        korva::test::type(editor.DBEdit1, "ted outra titularidade");
        korva::test::press(editor.B_Grava);
        return int(ui::mrNone);
    });
    korva::test::pressOnPage(detalhe().findChild<QWidget*>("b_modifica"));
    EXPECT_EQ(driver.runs(), QStringList{"F_Banco_Detalhe_Extrato_Bancario"});
    EXPECT_EQ(scalar(guardado).toString(), "TED OUTRA TITULARIDADE");
    EXPECT_EQ(bancos().state(), db::DataSetState::Edit);
    bancos().cancel();
    detalhe().hide();

    // Only looking at the bank (an opener's view of it; the list itself opens it to change it).
    ui::ModalDriver vista;
    vista.on("F_Banco_Detalhe", [&](ui::Form&) {
        prompter->answer(ui::mrYes, "Deseja excluir registro?");
        korva::test::pressOnPage(detalhe().findChild<QWidget*>("b_exclui"));
        EXPECT_EQ(bancos().state(), db::DataSetState::Browse) << "a bank looked at is not put into edit";
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(bancos().locate("CODIGO_BANCO", 237));
    detalhe().ConsultaRegistro(bancos());
    EXPECT_EQ(vista.runs(), QStringList{"F_Banco_Detalhe"});
    EXPECT_TRUE(scalar(guardado).isNull()) << "deleted";
    EXPECT_EQ(prompter->pendingAnswers(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace modalidade_test
