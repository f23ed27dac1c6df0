// The bill editor: new-bill number and series, freight value, totals and ICMS, CFOP by states, the post
// rules with their focus, and the transported notes.
#include "tests/notes/freight/fretes_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "framework/pesquisa_global2.h"
#include "platform/db/dates.h"

using namespace fretes_test;

TEST(TruncaDecimais, CutsTheDecimalValueNeverRounds) {
    struct Caso {
        int casas;
        double valor, esperado;
    };
    for (const Caso& c : {Caso{2, 1.15, 1.15}, Caso{2, 3086.419, 3086.41}, Caso{3, 3086.4195, 3086.419},
                          Caso{2, 0.299999, 0.29}, Caso{2, 2.675, 2.67}})
        EXPECT_DOUBLE_EQ(TruncaDecimais(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;
}

TEST_F(Fretes, NewBillNumberAndSeriesByCompanyParameters) {
    struct Caso {
        const char* parametros;
        int numero;
        const char* serie;
    };
    // The CT-e function numbers as the company's greatest + 1; shared numbering takes every company that
    // does not number on its own.
    exec("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC) VALUES (8690, 12, 9500)");
    exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_CTRC_EMPRESA = 0 WHERE CODIGO_EMPRESA = 12");
    for (const Caso& c : {Caso{"UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1, SERIE_CTE = '7'", 9004, "7"},
                          Caso{"UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2, CONTROLA_CTRC_EMPRESA = 1", 9004, "U"},
                          Caso{"IDENTIFICACAO_AMBIENTE_CTE = 2, CONTROLA_CTRC_EMPRESA = 0", 9501, "U"},
                          Caso{"UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = NULL", 1, "U"}}) {
        SCOPED_TRACE(c.parametros);
        exec(QString("UPDATE KORVA_VEN.PARAMETROS SET ") + c.parametros + " WHERE CODIGO_EMPRESA = 11");
        TF_Fretes_CTRC& j = abre();
        ui::ModalDriver driver;
        driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form&) {
            db::Query& q = *j.Q_Fretes;
            EXPECT_EQ(q.fieldByName("NUMERO_CTRC").asInteger(), c.numero);
            EXPECT_EQ(q.fieldByName("SERIE").asString(), c.serie);
            EXPECT_EQ(q.fieldByName("QUEMPAGA").asInteger(), 0);
            EXPECT_EQ(q.fieldByName("TIPO_PRECO").asInteger(), 3);
            EXPECT_EQ(q.fieldByName("SITUACAO_CTE").asString(), "D");
            EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime().date(), db::serverToday());
            return int(ui::mrCancel);
        });
        prompts->answer(ui::mrNo, "Dados alterados");
        hands::press(j.B_Novo);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }
}

TEST_F(Fretes, FreightValueTotalsIcmsAndCfopOfAnAlteredBill) {
    // The recipient's state typed on the bill is SP (the plant is in MS).
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET UF_DESTINATARIO = 'SP' WHERE NUMERO_CTRC = 9001");
    TF_Fretes_CTRC& j = abre();
    seleciona({9001});
    ui::ModalDriver driver;
    driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
        db::Query& q = *j.Q_Fretes;
        // Opening keeps the stored toll; entering the freight value gives 12 345.678 kg × 250.00/t = 3086.41.
        EXPECT_DOUBLE_EQ(e.Valor_Frete, 250);
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_PEDAGIO").asFloat(), 35.4);
        hands::typeOnPage(e.DBNumEdit11, "0");
        hands::pressKey(e.DBNumEdit11, "Tab");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_SUBTOTAL").asFloat(), 3086.41);
        // Base 1000.00 at 12 %: ICMS 120.00; the taker pays it (company parameter): total 1120.00.
        hands::typeOnPage(e.DBNumEdit11, "964,6");
        EXPECT_DOUBLE_EQ(q.fieldByName("BASE_CALCULO").asFloat(), 1000);
        hands::typeOnPage(e.DBNumEdit16, "12");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ICMS").asFloat(), 120);
        hands::pressKey(e.DBNumEdit18, "Tab");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 1120);
        // A new cargo nature derives the CFOP from the states (MS to SP).
        hands::typeOnPage(e.DBNumEdit9, "8602");
        EXPECT_EQ(q.fieldByName("CODIGO_NATUREZA_OPERACAO").asString(), "6352");
        // A different price table copies its toll.
        hands::typeOnPage(e.DBNumEdit7, "8602");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_PEDAGIO").asFloat(), 22);
        hands::press(e.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT CODIGO_NATUREZA_OPERACAO || '/' || ALTERADO || '/' || USUARIO_ALTERACAO FROM"
                     " KORVA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 9001").toString(),
              "6352/1/FATURISTA");
    // Without ICMS paid by the taker the total leaves it out.
    exec("UPDATE KORVA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = 0 WHERE CODIGO_EMPRESA = 11");
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
        hands::pressKey(e.DBNumEdit18, "Tab");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), q.fieldByName("BASE_CALCULO").asFloat());
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
}

TEST_F(Fretes, TotalsAreInCentsAndStaySoWhenTheBillIsReopenedAndSaved) {
    // 3121.81 at 12.5 %: ICMS 390.22625 (kept as computed), a total of 3512.04.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
            if (vez == 0) hands::typeOnPage(e.DBNumEdit16, "12,5");
            hands::pressKey(e.DBNumEdit18, "Tab");
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), 3512.04);
            hands::press(e.B_Grava);
            return int(ui::mrOk);
        });
        EXPECT_EQ(scalar("SELECT TO_CHAR(VALOR_TOTAL * 1000) || '/' || TO_CHAR(BASE_CALCULO * 100) || '/' ||"
                         " TO_CHAR(VALOR_ICMS * 100000) FROM KORVA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 9001")
                      .toString(),
                  "3512040/312181/39022625");
    }
}

TEST_F(Fretes, PostRulesShowTheirMessageAndFocusTheFieldOnItsPage) {
    struct Regra {
        const char* coluna;
        const char* valor;  // typed into the field
        const char* mensagem;
        const char* controle;
        int pagina;
    };
    const Regra regras[] = {{"ID_ENTIDADE_REMETENTE", "0", "O campo Entidade do Remetente não foi informado!", "DBNumEdit6", 0},
                            {"ID_CIDADE_ENTREGA", "", "O campo Local de Entrega não foi informado!", "DBNumEdit21", 1},
                            {"ID_NATUREZA_CARGA", "0", "O campo Natureza Carga não foi informado!", "DBNumEdit9", 2},
                            {"CODIGO_NATUREZA_OPERACAO", "1999", "Natureza de Operação inexistente !", "DBEdit10", 0}};
    // A recipient's state on the bill, so that a new cargo nature derives its CFOP without a message.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET UF_DESTINATARIO = 'MS' WHERE NUMERO_CTRC = 9001");
    TF_Fretes_CTRC& j = abre();
    for (const Regra& r : regras) {
        SCOPED_TRACE(r.coluna);
        seleciona({9001});
        ui::ModalDriver driver;
        driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
            auto* campo = qobject_cast<QWidget*>(hands::findControl(e, r.controle));
            EXPECT_NE(campo, nullptr);
            if (!campo) return int(ui::mrCancel);
            hands::typeOnPage(campo, QString::fromUtf8(r.valor));
            hands::pickTab(r.pagina == 1 ? e.TabSheet1 : e.TabSheet3);  // the user saves from another page
            prompts->answer(ui::mrOk, r.mensagem);
            hands::press(e.B_Grava);
            EXPECT_EQ(e.PageControl1->currentIndex(), r.pagina);
            EXPECT_TRUE(campo->hasFocus());
            EXPECT_EQ(j.Q_Fretes->state(), db::DataSetState::Edit);
            prompts->answer(ui::mrNo, "Dados alterados");
            return int(ui::mrCancel);
        });
        hands::press(j.B_Altera);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
    // With CT-e, a vehicle without RNTRC is refused.
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO_TRIBUTACAO_ICMS = '000', TOTAL_FATURA = 10 WHERE NUMERO_CTRC = 9001");
    TF_Fretes_CTRC& c = abre();
    seleciona({9001});
    ui::ModalDriver driver;
    driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
        hands::typeOnPage(e.DBEdit22, "8602");
        prompts->answer(ui::mrOk, "Registro Nacional de Transportadores(RNTRC)");
        hands::press(e.B_Grava);
        hands::typeOnPage(e.DBEdit22, "8601");
        hands::press(e.B_Grava);
        return int(ui::mrOk);
    });
    hands::press(c.B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Fretes, TransportedNotesShareOneModelAndModel1AIsNeverOwn) {
    TF_Fretes_CTRC& j = abre();
    seleciona({9001});
    ui::ModalDriver driver;
    int passo = 0;
    driver.on("F_Frete_CTRC_Nota", [&](ui::Form& f) {
        auto& n = static_cast<TF_Frete_CTRC_Nota&>(f);
        db::Query& q = *F_Fretes_CTRC_Detalhe->Q_FreteCTRCNota;
        ++passo;
        EXPECT_EQ(q.fieldByName("MODELO_NF").asString(), "55");
        EXPECT_EQ(q.fieldByName("NOTA_FISCAL_PROPRIA").asInteger(), 1);
        // Switching the model empties what was typed: a third party's key, then the own note's number.
        hands::tick(n.checkNotaPropria, false);
        hands::type(n.DBEdit2, "5026");
        hands::tick(n.checkNotaPropria, true);
        hands::type(n.DBEdit1, "777");
        hands::choose(n.cxRadioEspecie, n.cxRadioEspecie->items().value(1));
        EXPECT_TRUE(q.fieldByName("NUMERO_DOCUMENTO").isNull());
        EXPECT_TRUE(q.fieldByName("CHAVE_ACESSO_NFE").isNull());
        EXPECT_TRUE(n.panelNF->isVisibleTo(&n));
        // Still ticked as own from the NFe panel: a 1A note is stored as a third party's all the same.
        hands::type(n.DBEdit4, "888");
        if (passo == 1) prompts->answer(ui::mrOk, "já existe(m) nota(s) cadastras com a espécie NFe!");
        hands::press(n.B_Grava);
        if (passo == 1) prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
        hands::pressOnPage(e.B_Adiciona);  // the bill carries an NFe: a 1A note is refused
        // The NFe note taken off the bill: then the 1A note goes in.
        hands::clickRow(e.DBGrid1, 0);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        hands::pressOnPage(e.B_Exclui);
        EXPECT_EQ(e.Q_FreteCTRCNota->recordCount(), 0);
        hands::pressOnPage(e.B_Adiciona);
        return int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT MODELO_NF || '/' || NOTA_FISCAL_PROPRIA || '/' || NUMERO_DOCUMENTO FROM"
                     " KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 8601").toString(),
              "1A/0/888");
}

TEST_F(Fretes, SpecialTransportConditionsComeFromTheTransportedNotesNumber) {
    // A bill typed by hand (no note linked): its transported note's number finds the products. Note 35 of
    // the plant holds product 10 (frozen); note 8630 of another company only a chilled product.
    exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_TIPO_CONSERVACAO) VALUES (8611, 'R1', 8601)");
    exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_TIPO_CONSERVACAO = 8602 WHERE SEQUENCIAL_PRODUTO = 10");
    exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, SITUACAO)"
         " VALUES (86300, 8630, 12, '1', 'I')");
    exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
         " VALUES (86300, 86300, 8611)");
    struct Caso {
        int numero;
        int propria;
        const char* texto;
    };
    for (const Caso& c : {Caso{35, 1, "MANTER CONGELADO DE -25C A -15C "}, Caso{8630, 1, "MANTER RESFRIADO DE 0C A 5C "},
                          Caso{8630, 0, ""}}) {
        SCOPED_TRACE(c.numero * 10 + c.propria);
        exec("UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA = NULL, NOTA_SAIDA_TRANSPORTADA = :N, NOTA_PROPRIA = :P,"
             " OBSERVACAO = 'CARGA' WHERE NUMERO_CTRC = 9001",
             {{"N", c.numero}, {"P", c.propria}});
        altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
            hands::pressOnPage(e.SpeedButton2);
            EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(), QString("CARGA\n") + c.texto);
            prompts->answer(ui::mrNo, "Dados alterados");
            return int(ui::mrCancel);
        });
    }
}

TEST_F(Fretes, TransportedNotesGridShowsEveryColumnAndTheOwnNoteKeyFollowsTheNumber) {
    // Bill 9001 carries a paper note with its values; bill 9002 the plant's note 36, whose number another
    // company's electronic note shares (the first of that number gives the key shown).
    exec("UPDATE KORVA_PEC.FRETE_CTRC_NOTA SET MODELO_NF = '1A', NOTA_FISCAL_PROPRIA = 0, SEQUENCIAL_NOTA_SAIDA = NULL,"
         " DATA_EMISSAO = TO_DATE('02/03/2026', 'DD/MM/YYYY'), VALOR_PRODUTOS = 850, VALOR_TOTAL_NF = 900.5,"
         " BASE_CALCULO_ICMS = 800, CODIGO_NATUREZA_OPERACAO = 5101 WHERE ID_FRETE_CTRC_NOTA = 8601");
    exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, CHAVE_ACESSO,"
         " SITUACAO, SEQUENCIAL_NOTA) VALUES (86901, 12, '2', 36, '50260312345678001248550020000000361000000361', 'A', 86902)");
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query&) {
        hands::pickTab(e.TabSheet2);
        ui::QueryModel* m = e.DBGrid1->queryModel();
        QStringList titulos, linha;
        for (int c = 0; c < m->columnCount(); ++c) {
            titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            linha << m->data(m->index(0, c), Qt::DisplayRole).toString();
        }
        EXPECT_EQ(titulos, (QStringList{"Tipo Nota", "Chave de Acesso", "Série", "Espécie", "Documento", "Data Emissão",
                                        "Total Produtos", "Total Nota", "CFOP"}));
        EXPECT_EQ(linha.mid(5), (QStringList{"02/03/2026", "850,00", "900,50", "5101"}));
        return int(ui::mrCancel);
    });
    TF_Fretes_CTRC& j = abre();
    seleciona({9002});
    ui::ModalDriver driver;
    QStringList chaves;
    driver.on("F_Frete_CTRC_Nota", [&](ui::Form& f) {
        auto& n = static_cast<TF_Frete_CTRC_Nota&>(f);
        for (const char* numero : {"36", "37"}) {
            EXPECT_TRUE(hands::type(n.DBEdit1, numero));
            chaves << n.Label46->caption();
        }
        // Not a number: said in Portuguese, the text kept and the focus in the field.
        prompts->answer(ui::mrOk, "não é um número de nota válido");
        EXPECT_FALSE(hands::type(n.DBEdit1, "3X"));
        EXPECT_TRUE(n.DBEdit1->hasFocus());
        EXPECT_EQ(n.DBEdit1->text(), "3X");
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
        hands::pressOnPage(e.B_Altera);
        return int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    EXPECT_EQ(chaves, (QStringList{"50260312345678001248550020000000361000000361", ""}));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Fretes, ConsigneeTaxSituationAndPlateStateExits) {
    exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_REDUCAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'");
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
        // A new consignee brings its name, address and tax numbers.
        hands::typeOnPage(e.DBEdit28, "8603");
        EXPECT_EQ(q.fieldByName("NOME_CONSIGNATARIO").asString(), "Comercial Vale Outros Ltda");
        EXPECT_EQ(q.fieldByName("ENDERECO_CONSIGNATARIO").asString(), "Rua Treze de Maio 100");
        EXPECT_EQ(q.fieldByName("CPF_CNPJ_CONSIGNATARIO").asString(), "12.345.678/0012-48");
        // The reduction rate opens only for a tax situation with a reduction type.
        struct Caso {
            const char* situacao;
            bool aberta;
        };
        for (const Caso& c : {Caso{"000", true}, Caso{"999", false}}) {
            hands::typeOnPage(e.DBEdit23, c.situacao);
            EXPECT_EQ(e.DBNumEdit3->isEnabled(), c.aberta) << c.situacao;
        }
        // An unknown plate state is refused (typed for a vehicle outside the fleet: a fleet vehicle locks it).
        hands::typeOnPage(e.DBEdit22, "");
        prompts->answer(ui::mrOk, "Unidade de Federação não localizada!");
        EXPECT_FALSE(hands::typeOnPage(e.DBEdit9, "ZZ"));
        hands::typeOnPage(e.DBEdit9, "MS");
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Fretes, EveryLookupOfTheEditorOpensOverItsListByItsButtonAndByF3) {
    exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE)"
         " VALUES (8690, 12, 'OUTRA EMPRESA', 1, 99)");
    // The search the parties' and the price table's lookups propose: the name, containing the text.
    // The carrier's and the plate state's are the first-generation lookup, by a word of the name.
    const QMap<QString, QString> proposta = {{"DBNumEdit6", "Razão Social/Contendo"},
                                             {"DBNumEdit8", "Razão Social/Contendo"},
                                             {"DBEdit28", "Razão Social/Contendo"},
                                             {"DBNumEdit7", "Descrição/Contendo"},
                                             {"DBEdit7", "por palavra"},
                                             {"DBEdit9", "por palavra"}};
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
        // Without a fleet vehicle the plate state is typed, and looked up.
        hands::typeOnPage(e.DBEdit22, "");
        // The company's default text: F8 in any field, or the remarks' button (beside the special conditions').
        const QString padrao = "X\nCARGA REFRIGERADA - CONFERIR LACRES NA ENTREGA";
        q.fieldByName("OBSERVACAO").setValue("X");
        hands::pickTabsOf(e.DBNumEdit6);
        hands::pressKey(e.DBNumEdit6, "F8");
        EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(), padrao);
        q.fieldByName("OBSERVACAO").setValue("X");
        hands::pressOnPage(e.B_InsereObservacao);
        EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(), padrao);
        EXPECT_FALSE(e.SpeedButton2->isHidden());
        // The price table's box goes last: leaving it sends the focus on to the freight value.
        const std::pair<ui::DBEdit*, const char*> lookups[] = {
            {e.DBNumEdit6, "b_Entidade_Remetente"}, {e.DBNumEdit8, "b_Entidade_Destinatario"},
            {e.DBEdit28, "b_entidadeConsignatario"}, {e.DBNumEdit20, "b_Cidade_Coleta"},
            {e.DBNumEdit21, "b_Cidade_Entrega"},     {e.DBEdit8, "b_Cidade_Veiculo"},
            {e.DBEdit7, "b_transportadora"},         {e.DBEdit12, "b_Motorista"},
            {e.DBEdit22, "b_veiculo"},               {e.DBEdit23, "bPesquisaSituacao"},
            {e.DBEdit10, "b_buscaCFOP"},             {e.DBNumEdit9, "B_NaturezaCarga"},
            {e.DBEdit9, "SpeedButton3"},             {e.DBEdit13, "SpeedButton6"},
            {e.DBNumEdit7, "B_Cidade_Destino"}};
        for (const auto& [campo, nome] : lookups) {
            SCOPED_TRACE(campo->objectName().toStdString());
            auto* botao = e.findChild<ui::SpeedButton*>(nome);
            EXPECT_NE(botao, nullptr) << nome;
            if (!botao) continue;
            EXPECT_FALSE(botao->isHidden());
            EXPECT_EQ(botao->parentWidget(), campo->parentWidget());
            for (bool porTecla : {true, false}) {
                int linhas = -1;
                QString busca;
                ui::ModalDriver driver;
                QStringList codigos;
                driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
                    if (auto* g = f.findChild<ui::DBGrid*>()) linhas = g->dataSource()->dataSet()->recordCount();
                    auto& p = static_cast<TPesquisaBase&>(f);
                    for (p.Query->first(); !p.Query->eof(); p.Query->next()) codigos << p.Query->field(0).asString();
                    busca = p.ComboBox1->text() + "/" + p.ComboBox2->text();
                    return int(ui::mrCancel);
                });
                driver.on("F_PesquisaGlobal", [&](ui::Form& f) {
                    if (auto* g = f.findChild<ui::DBGrid*>()) linhas = g->dataSource()->dataSet()->recordCount();
                    busca = "por palavra";
                    return int(ui::mrCancel);
                });
                if (porTecla) {
                    hands::pickTabsOf(campo);
                    hands::pressKey(campo, "F3");
                } else {
                    hands::pressOnPage(botao);
                }
                EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
                EXPECT_GT(linhas, 0);
                if (proposta.contains(campo->objectName())) {
                    EXPECT_EQ(busca, proposta[campo->objectName()]);
                }
                if (campo == e.DBNumEdit7) {
                    EXPECT_EQ(codigos, (QStringList{"8601", "8602"}));  // company 11's only
                }
                erros.clear();
            }
        }
        EXPECT_EQ(q.fieldByName("ID_ENTIDADE_REMETENTE").asInteger(), 8601);  // nothing chosen, nothing changed
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
}

TEST_F(Fretes, RuralPropertiesCityLabelsAndTheConstantLists) {
    // A property of the recipient (entity 5, its city by the CEP's city code) and one of the sender (by its city
    // key), the sender's ticked on the bill; the bill stores the insurer's and the measure's codes.
    exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, INSCRICAO_ESTADUAL, CEP)"
         " VALUES (8691, 5, 'FAZENDA SANTA FE', '28.377.999-1', '79800-000')");
    exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, INSCRICAO_ESTADUAL, CEP,"
         " CNPJ_PROPRIEDADE) VALUES (8692, 8601, 'RETIRO DO VALE', '28.111.000-2', '79186-003', '11.222.333/0001-44')");
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET PROPRIEDADE_RURAL_REMETENTE = 1, ID_PROPRIEDADE_REMETENTE = 8692,"
         " ID_CIDADE_PLACA = 8602, RESPONSAVEL_SEGURO = 4, UNIDADE_MEDIDA = 2 WHERE ID_FRETE_CTRC = 8601");
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
        // Opening: the city labels and the sender's property in the sender's labels.
        const std::pair<ui::Label*, const char*> rotulos[] = {
            {e.Label46, "DOURADOS"}, {e.Label48, "MS"},         {e.Label49, "CAMPO GRANDE"},
            {e.Label51, "MS"},       {e.Label37, "CAMPO GRANDE"}, {e.Label39, "MS"},
            {e.Label8, "Frigovale Faturamento Ltda"}, {e.Label11, "RETIRO DO VALE"}, {e.Label15, "TRES LAGOAS"},
            {e.Label52, "11.222.333/0001-44"}, {e.Label53, "28.111.000-2"}};
        for (const auto& [rotulo, texto] : rotulos)
            EXPECT_EQ(rotulo->caption().toStdString(), texto) << rotulo->objectName().toStdString();
        EXPECT_FALSE(e.DBEdit3->isHidden());
        EXPECT_TRUE(e.DBEdit4->isHidden());
        EXPECT_TRUE(e.B_PropriedadeDest->isHidden());
        EXPECT_EQ(e.DBLookupComboBox1->currentText(), "Emitente CTe");
        EXPECT_EQ(e.DBLookupComboBox2->currentText(), "TON");
        // A choice in a list stores its code.
        hands::pickTabsOf(e.DBLookupComboBox2);
        hands::choose(e.DBLookupComboBox2, "LITROS");
        EXPECT_EQ(q.fieldByName("UNIDADE_MEDIDA").asInteger(), 4);
        // An unknown property code leaves the sender's labels as they are.
        hands::typeOnPage(e.DBEdit3, "9999");
        EXPECT_EQ(e.Label11->caption(), "RETIRO DO VALE");

        // Ticking the recipient's box shows the code; F3 lists the recipient's properties only.
        hands::pressOnPage(e.cb_PropRuralDestinatario);
        EXPECT_FALSE(e.DBEdit4->isHidden());
        EXPECT_EQ(q.fieldByName("PROPRIEDADE_RURAL_DESTINATARIO").asInteger(), 1);
        QStringList listadas;
        {
            ui::ModalDriver driver;
            driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
                if (auto* g = f.findChild<ui::DBGrid*>()) {
                    auto* d = g->dataSource()->dataSet();
                    for (d->first(); !d->eof(); d->next()) listadas << d->fieldByName("Propriedade").asString();
                }
                auto& p = static_cast<TPesquisaBase&>(f);
                EXPECT_EQ(p.ComboBox1->text() + "/" + p.ComboBox2->text(), "Propriedade/Contendo");
                return int(ui::mrCancel);
            });
            hands::pickTabsOf(e.DBEdit4);
            hands::pressKey(e.DBEdit4, "F3");
        }
        EXPECT_EQ(listadas, QStringList{"FAZENDA SANTA FE"});
        EXPECT_TRUE(q.fieldByName("ID_PROPRIEDADE_DESTINATARIO").isNull());  // cancelled: nothing stored
        // A new property of the recipient replaces the address; its CNPJ falls back to the entity's.
        hands::typeOnPage(e.DBEdit4, "8691");
        EXPECT_EQ(q.fieldByName("ENDERECO_DESTINATARIO").asString(), "FAZENDA SANTA FE");
        EXPECT_EQ(q.fieldByName("CIDADE_DESTINATARIO").asString(), "DOURADOS");
        EXPECT_EQ(q.fieldByName("UF_DESTINATARIO").asString(), "MS");
        EXPECT_EQ(e.Label59->caption(), "03.111.222/0001-70");
        EXPECT_EQ(e.Label58->caption(), "28.377.999-1");
        // Removing the tick hides the code and clears it.
        hands::pressOnPage(e.cb_PropRuralDestinatario);
        EXPECT_TRUE(e.DBEdit4->isHidden());
        EXPECT_TRUE(q.fieldByName("ID_PROPRIEDADE_DESTINATARIO").isNull());
        EXPECT_EQ(q.fieldByName("PROPRIEDADE_RURAL_DESTINATARIO").asInteger(), 0);

        // F3 in the memo adds the company's default observation as a new line.
        hands::pickTabsOf(e.DBMemo1);
        hands::pressKey(e.DBMemo1, "F3");
        EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(),
                  "CARGA REFRIGERADA\nCARGA REFRIGERADA - CONFERIR LACRES NA ENTREGA");
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(Fretes, TripAndServiceKindsShowAndWriteTheirColumns) {
    // A new bill opens on a one-way trip of normal service; a choice writes the group's value.
    TF_Fretes_CTRC& j = abre();
    ui::ModalDriver driver;
    driver.on("F_Fretes_CTRC_Detalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_Fretes_CTRC_Detalhe&>(f);
        db::Query& q = *j.Q_Fretes;
        EXPECT_EQ(e.DBRadioGroup3->items(), (QStringList{"Ida", "Volta"}));
        EXPECT_EQ(e.DBRadioGroup4->items(), (QStringList{"Normal", "Subcontratação"}));
        EXPECT_EQ(e.DBRadioGroup3->itemIndex(), 0);
        EXPECT_EQ(e.DBRadioGroup4->itemIndex(), 0);
        hands::pickTabsOf(e.DBRadioGroup3);
        hands::choose(e.DBRadioGroup3, "Volta");
        hands::pickTabsOf(e.DBRadioGroup4);
        hands::choose(e.DBRadioGroup4, "Subcontratação");
        EXPECT_EQ(q.fieldByName("TIPO_VIAGEM").asString(), "V");
        EXPECT_EQ(q.fieldByName("TIPO_SERVICO").asInteger(), 1);
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    hands::press(j.B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();

    // A stored bill shows its own kinds; released, they cannot be changed.
    exec("UPDATE KORVA_PEC.FRETE_CTRC SET TIPO_VIAGEM = 'V', TIPO_SERVICO = 1, LIBERADO = 1 WHERE NUMERO_CTRC = 9001");
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query&) {
        EXPECT_EQ(e.DBRadioGroup3->itemIndex(), 1);
        EXPECT_EQ(e.DBRadioGroup4->itemIndex(), 1);
        EXPECT_FALSE(e.DBRadioGroup3->isEnabled());
        EXPECT_FALSE(e.DBRadioGroup4->isEnabled());
        // Nor the transported goods, their lookup included.
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBNumEdit9, e.B_NaturezaCarga,
                                                          e.DBEdit18, e.DBLookupComboBox2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.DBGrid1->isEnabled());
        return int(ui::mrCancel);
    });
}

TEST_F(Fretes, FleetVehicleFillsAndLocksTheManualVehicleFields) {
    altera(9001, [&](TF_Fretes_CTRC_Detalhe& e, db::Query& q) {
        auto manuais = [&] {
            QString estado;
            for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit2, e.DBEdit5, e.DBEdit9, e.DBEdit11, e.SpeedButton3,
                                                              e.DBEdit8, e.b_Cidade_Veiculo})
                estado += w->isEnabled() ? "1" : "0";
            return estado;
        };
        // A vehicle of the fleet: its make, plates and state, the manual fields and the state lookup locked,
        // the plate city left free.
        hands::typeOnPage(e.DBEdit22, "8601");
        EXPECT_EQ(q.fieldByName("DESCRICAO_VEICULO").asString(), "CAMINHAO FRIGORIFICO R440");
        EXPECT_EQ(q.fieldByName("MARCA_VEICULO").asString(), "SCANIA");
        EXPECT_EQ(q.fieldByName("PLACA").asString(), "QAF1A11");
        EXPECT_EQ(q.fieldByName("UF_PLACA_V").asString(), "MS");
        EXPECT_EQ(q.fieldByName("PLACA_CARRETA").asString(), "QAF2B22");
        EXPECT_EQ(manuais(), "0000011");
        // Unknown to the fleet: the message, and the manual fields free again; no vehicle: free.
        prompts->answer(ui::mrOk, "O veículo informado não existe cadastrado no módulo patrimonial!");
        hands::typeOnPage(e.DBEdit22, "9999");
        EXPECT_EQ(manuais(), "1111111");
        hands::typeOnPage(e.DBEdit22, "8601");
        hands::typeOnPage(e.DBEdit22, "");

        EXPECT_EQ(manuais(), "1111111");
        prompts->answer(ui::mrNo, "Dados alterados");
        return int(ui::mrCancel);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}
