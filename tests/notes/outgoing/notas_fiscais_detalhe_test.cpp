// The outgoing note detail: the layout by origin and category, the header rules, the item lists with the
// rules of their posts, tax lines, discounts and totals, as the stand-in item editor drives them.
#include "platform/db/dates.h"
#include "platform/ui/menu.h"
#include "tests/notes/outgoing/notas_fiscais_fixture.h"

namespace notas_fiscais_test {

// Each origin shows its own item list and addressee; the meat packer's return without material items shows
// the cattle.
TEST_F(NotasFiscais, DetailShowsTheItemListOfTheNoteOrigin) {
    const struct {
        int empresa, nota;
        const char* aba;
        const char* rotulo;
        const char* nome;
        int itens;  // rows of the visible list
    } casos[] = {{1, 5801, "TabItensSaida", "Cliente", "Supermercado Pantanal Ltda", 2},
                 {1, 5804, "TabItensServico", "Cliente", "Supermercado Pantanal Ltda", 1},
                 {1, 5805, "TabItensDevolucao", "Fornecedor", "Lenha Pantanal Ltda", 1},
                 {11, 5806, "TabItensGado", "Fornecedor", "Lenha Pantanal Ltda", 1}};
    for (const auto& c : casos) {
        TF_NotasFiscais& j = abre(true, c.empresa);
        noDetalhe(j, c.nota, [&](TF_NotasFiscaisDetalhe& d) {
            QStringList visiveis;
            const std::pair<ui::TabSheet*, db::Query*> listas[] = {{d.TabItensSaida, d.Q_Item_Saida},
                                                                   {d.TabItensServico, d.Q_Item_Servico},
                                                                   {d.TabItensDevolucao, d.Q_Item_Devolucao},
                                                                   {d.TabItensGado, d.Q_Item_Gado}};
            for (const auto& [t, q] : listas)
                if (t->tabVisible()) {
                    visiveis << t->objectName();
                    EXPECT_EQ(q->active() ? q->recordCount() : -1, c.itens) << c.nota;
                }
            EXPECT_EQ(visiveis, QStringList{c.aba}) << c.nota;
            EXPECT_EQ(d.LabelDestinatario->text(), c.rotulo) << c.nota;
            EXPECT_EQ(d.DBEditNomeDestinatario->text(), QString::fromUtf8(c.nome)) << c.nota;
            EXPECT_EQ(d.PageControl1->activePage(), d.TabCorpo);
        });
        EXPECT_TRUE(erros.isEmpty()) << c.nota << erros.join("|").toStdString();
    }
}

// Items in production lots list the sum of their lots' weights beside their own quantity, except for a meat
// packer, which bills each item by its own quantity.
TEST_F(NotasFiscais, ItemsWithLotsListTheirWeightUnlessTheCompanyIsAMeatPacker) {
    for (const auto& [ramo, lotes] : {std::pair<const char*, QVariant>{"Abate de bovinos", 250.75}, {"FRIG", QVariant()}}) {
        exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 1", {{"R", QString(ramo)}});
        TF_NotasFiscais& j = abre();
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
            ASSERT_TRUE(d.Q_Item_Saida->locate("ID_ITEM_SAIDA_PRODUTO", 5801));
            EXPECT_DOUBLE_EQ(d.Q_Item_Saida->fieldByName("QUANTIDADE").asFloat(), 10) << ramo;
            EXPECT_EQ(d.Q_Item_Saida->fieldByName("PESO_LOTES").isNull(), lotes.isNull()) << ramo;
            if (!lotes.isNull()) {
                EXPECT_DOUBLE_EQ(d.Q_Item_Saida->fieldByName("PESO_LOTES").asFloat(), lotes.toDouble());
            }
            EXPECT_EQ(d.Q_Item_Saida->recordCount(), 2) << "each item once";
        });
    }
}

// The goods' destination each item carries for its IBS/CBS: the note's delivery place when it has one, else
// the customer's own state and city; always the customer's default activity, never the company's.
TEST_F(NotasFiscais, ItemsCarryTheDestinationOfTheGoods) {
    exec("UPDATE KORVA_FIN.CLIENTE SET UF = 'MS', CODIGO_CIDADE = 5002704 WHERE CODIGO_CLIENTE = 200");
    exec("UPDATE KORVA_FIS.EMPRESA SET CNAE = '1011201' WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_VEN.CNAE_CLIENTE (CODIGO_CLIENTE, ID_CNAE, PADRAO) VALUES (200, 4711, 0)");
    exec("INSERT INTO KORVA_VEN.CNAE_CLIENTE (CODIGO_CLIENTE, ID_CNAE, PADRAO) VALUES (200, 4712, 1)");
    exec("INSERT INTO KORVA_FIN.V_LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, UF, CODIGO_CIDADE)"
         " VALUES (5890, 200, 'SP', 3550308)");
    const struct {
        QVariant local;
        const char* uf;
        int cidade;
    } casos[] = {{QVariant(), "MS", 5002704}, {5890, "SP", 3550308}};
    for (const auto& c : casos) {
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_LOCAL_ENTREGA = :L WHERE SEQUENCIAL_NOTA_SAIDA IN (5801, 5804)",
             {{"L", c.local}});
        for (int nota : {5801, 5804}) {
            TF_NotasFiscais& j = abre();
            noDetalhe(j, nota, [&](TF_NotasFiscaisDetalhe& d) {
                db::Query* q = nota == 5801 ? d.Q_Item_Saida : d.Q_Item_Servico;
                ASSERT_FALSE(q->isEmpty()) << nota;
                EXPECT_EQ(q->fieldByName("UF_CLIENTE").asString(), c.uf) << nota;
                EXPECT_EQ(q->fieldByName("ID_CIDADE").asInteger(), c.cidade) << nota;
                EXPECT_EQ(q->fieldByName("ID_CNAE").asInteger(), 4712) << nota;
            });
            EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        }
    }
}

// Each item comes with the names of its situations and revenue nature, for its editor to show beside the codes
// (PIS names are those of the outgoing side); a returned head of cattle with its keys and its unit's name.
TEST_F(NotasFiscais, ItemsCarryTheNamesOfTheirCodes) {
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('9Z1', 'ICMS de teste')");
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO) VALUES ('Z1', 'IPI de teste')");
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO, DESCRICAO, OPERACAO)"
         " VALUES ('Z1', 'PIS de entrada', 'E')");
    exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO, DESCRICAO, OPERACAO)"
         " VALUES ('Z1', 'PIS de saída', 'S')");
    exec("INSERT INTO KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS (ID_NATUREZA_RECEITA_PIS_COFINS, CODIGO_SITUACAO_PIS_COFINS,"
         " CODIGO_NATUREZA_RECEITA, DESCRICAO) VALUES (5891, 'Z1', '101', 'Receita de teste')");
    exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA_ICMS = '9Z1', SITUACAO_TRIBUTARIA_IPI = 'Z1',"
         " SITUACAO_TRIBUTARIA_PIS = 'Z1', SITUACAO_TRIBUTARIA_COFINS = 'Z1', ID_NATUREZA_RECEITA_PIS_COFINS = 5891"
         " WHERE ID_ITEM_SAIDA_PRODUTO = 5801");
    exec("UPDATE KORVA_PEC.ITEM_NOTA_DEVOLUCAO SET SITUACAO_TRIBUTARIA_ICMS = '9Z1', SITUACAO_TRIBUTARIA_IPI = 'Z1'"
         " WHERE ID_ITEM_NOTA_DEVOLUCAO = 5806");
    {
        TF_NotasFiscais& j = abre();
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
            db::Query& q = *d.Q_Item_Saida;
            ASSERT_TRUE(q.locate("ID_ITEM_SAIDA_PRODUTO", 5801));
            const std::pair<const char*, const char*> nomes[] = {{"DESCRICAO_SITUACAO_TRIBUTARIA", "ICMS de teste"},
                                                                 {"DESCRICAO_SITUACAO_IPI", "IPI de teste"},
                                                                 {"DESCRICAO_SITUACAO_PIS", "PIS de saída"},
                                                                 {"DESCRICAO_SITUACAO_COFINS", "PIS de saída"},
                                                                 {"DESCRICAO_NATUREZA_RECEITA_PC", "Receita de teste"},
                                                                 {"CODIGO_NATUREZA_RECEITA", "101"}};
            for (const auto& [campo, nome] : nomes) EXPECT_EQ(q.fieldByName(campo).asString(), QString::fromUtf8(nome)) << campo;
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        // A returned material names its warehouse and unit.
        exec("UPDATE KORVA_MAT.ITEM_NOTA_DEVOLUCAO SET CODIGO_ALMOXARIFADO = 9, CODIGO_UNIDADE_MEDIDA = 'ZZ9'"
             " WHERE ID_ITEM_NOTA_DEVOLUCAO = 5805");
        exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (9, 'Almoxarifado de teste')");
        exec("INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('ZZ9', 'Unidade de teste')");
        noDetalhe(j, 5805, [&](TF_NotasFiscaisDetalhe& d) {
            db::Query& q = *d.Q_Item_Devolucao;
            ASSERT_TRUE(q.locate("ID_ITEM_NOTA_DEVOLUCAO", 5805));
            EXPECT_EQ(q.fieldByName("NOME_ALMOXARIFADO").asString(), "Almoxarifado de teste");
            EXPECT_EQ(q.fieldByName("UNIDADE_MEDIDA").asString(), "Unidade de teste");
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }
    TF_NotasFiscais& j = abre(true, 11);
    noDetalhe(j, 5806, [&](TF_NotasFiscaisDetalhe& d) {
        db::Query& q = *d.Q_Item_Gado;
        ASSERT_TRUE(q.locate("ID_ITEM_NOTA_DEVOLUCAO", 5806));
        EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO_ICMS").asString(), "ICMS de teste");
        EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO_IPI").asString(), "IPI de teste");
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 5806);
        EXPECT_EQ(q.fieldByName("ID_NOTA_DEVOLUCAO").value(), d.MainTable->fieldByName("ID_NOTA_DEVOLUCAO").value());
        EXPECT_EQ(q.fieldByName("UNIDADE_MEDIDA").value(),
                  scalar("SELECT DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :U",
                         {{"U", q.fieldByName("CODIGO_UNIDADE_MEDIDA").value()}}));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// An item that keeps no NCM of its own shows the one the note's NF-e gave it; one that keeps it shows its own.
TEST_F(NotasFiscais, ItemsWithoutNcmTakeTheOneOfTheirNfeItem) {
    exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORIGEM, ID_ITEM_ORIGEM, NCM)"
         " VALUES (5891, 5801, 'F', 5801, '02062000')");
    exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORIGEM, ID_ITEM_ORIGEM, NCM)"
         " VALUES (5892, 5805, 'D', 5805, '27101921')");
    const struct {
        int nota, item;
        const char *tabela, *chave, *campo;
    } casos[] = {{5801, 5801, "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", "CODIGO_NCM"},
                 {5805, 5805, "KORVA_MAT.ITEM_NOTA_DEVOLUCAO", "ID_ITEM_NOTA_DEVOLUCAO", "NCM"}};
    for (const auto& c : casos) {
        for (const auto& [proprio, esperado] :
             {std::pair<QVariant, QString>{QVariant(), c.nota == 5801 ? "02062000" : "27101921"}, {"0210.20.00", "0210.20.00"}}) {
            exec(QString("UPDATE %1 SET CODIGO_NCM = :N WHERE %2 = :I").arg(c.tabela, c.chave), {{"N", proprio}, {"I", c.item}});
            TF_NotasFiscais& j = abre();
            noDetalhe(j, c.nota, [&](TF_NotasFiscaisDetalhe& d) {
                db::Query* q = c.nota == 5801 ? d.Q_Item_Saida : d.Q_Item_Devolucao;
                ASSERT_TRUE(q->locate(c.chave, c.item)) << c.nota;
                EXPECT_EQ(q->fieldByName(c.campo).asString(), esperado) << c.nota;
            });
            EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        }
    }
}

TEST_F(NotasFiscais, HeaderRulesOfTheDetail) {
    TF_NotasFiscais& j = abre();
    // Access key: editable until the note's NF-e text file exists.
    noDetalhe(j, 5801, [](TF_NotasFiscaisDetalhe& d) { EXPECT_FALSE(d.DBEditChaveAcesso->isReadOnly()); });
    exec("INSERT INTO KORVA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA, NFE) VALUES (5801, 'TXT')");
    noDetalhe(j, 5801, [](TF_NotasFiscaisDetalhe& d) {
        EXPECT_TRUE(d.DBEditChaveAcesso->isReadOnly());
        // The identity of the note is never editable here.
        for (QWidget* w : {static_cast<QWidget*>(d.DBEditNota), static_cast<QWidget*>(d.DBEditEmpresa),
                           static_cast<QWidget*>(d.DBEditFrete)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // A company issuing NF-e does not type tax lines.
        EXPECT_FALSE(d.B_Adiciona_Tributacao->isEnabled());
    });
    // A complementary category shows the referenced note and clears the coupon; a coupon category shows the
    // coupon and keeps the referenced note.
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PDV = 1, NUMERO_CUPOM_FISCAL = 77 WHERE SEQUENCIAL_NOTA_SAIDA = 5802");
    hands::pressOnPage(j.B_Localiza);
    noDetalhe(j, 5802, [](TF_NotasFiscaisDetalhe& d) {
        hands::typeOnPage(d.DBEditCategoria, "8702");
        EXPECT_TRUE(d.pnlNotaReferencia->isVisibleTo(&d));
        EXPECT_FALSE(d.pnlCupomFiscal->isVisibleTo(&d));
        EXPECT_TRUE(d.nota().fieldByName("NUMERO_CUPOM_FISCAL").isNull());
        d.nota().fieldByName("ESPECIE_REFERENCIADA").setValue("NFE");
        hands::typeOnPage(d.DBEditCategoria, "8703");
        EXPECT_TRUE(d.pnlCupomFiscal->isVisibleTo(&d));
        EXPECT_FALSE(d.pnlNotaReferencia->isVisibleTo(&d));
        EXPECT_EQ(d.nota().fieldByName("ESPECIE_REFERENCIADA").asString(), "NFE");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A referenced note typed by number, species and series is found and filled in; one that does not exist is
// reported; with the species empty nothing happens. An unknown device is refused and keeps the focus.
TEST_F(NotasFiscais, ReferencedNoteAndDeviceByTyping) {
    TF_NotasFiscais& j = abre();
    noDetalhe(j, 5802, [&](TF_NotasFiscaisDetalhe& d) {
        hands::typeOnPage(d.DBEditCategoria, "8702");  // a category that references a note
        hands::typeOnPage(d.DBEditEspecieReferenciada, "NFE");
        hands::typeOnPage(d.DBEditSerieReferenciada, "1");
        hands::typeOnPage(d.DBEditNumeroReferenciada, "5801");
        EXPECT_EQ(d.nota().fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 5801);
        EXPECT_EQ(d.nota().fieldByName("DATA_EMISSAO_REFERENCIADA").asDateTime().date(), db::serverToday());
        prompts->answer(ui::mrOk, QString::fromUtf8("Nota de Referência não encontrada!"));
        hands::typeOnPage(d.DBEditNumeroReferenciada, "999999");
        EXPECT_EQ(d.nota().fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 5801);
        // The number not found keeps the focus until a number that exists is typed.
        hands::typeOnPage(d.DBEditNumeroReferenciada, "5801");
        hands::typeOnPage(d.DBEditEspecieReferenciada, "");
        hands::typeOnPage(d.DBEditNumeroReferenciada, "5803");
        EXPECT_EQ(d.nota().fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 5801) << "species empty: nothing";
        hands::typeOnPage(d.DBEditNumeroReferenciada, "");
        EXPECT_TRUE(d.nota().fieldByName("ID_NOTA_FISCAL_REFERENCIA").isNull());

        hands::typeOnPage(d.DBEditCategoria, "8703");  // a category that references a fiscal coupon
        prompts->answer(ui::mrOk, QString::fromUtf8("Equipamento ECF não cadastro"));
        EXPECT_FALSE(hands::typeOnPage(d.DBEditECF, "ZZ9"));
        EXPECT_TRUE(d.nota().fieldByName("SEQUENCIAL_PDV").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Without ALTERAR_VALOR_NOTA the product and note totals are locked, and a save that changed them anyway is
// refused; the IBS/CBS sum may still set the total.
TEST_F(NotasFiscais, TotalsNeedTheRightToAlterValues) {
    TF_NotasFiscais& j = abre();
    noDetalhe(j, 5801, [](TF_NotasFiscaisDetalhe& d) { EXPECT_TRUE(d.DBEditTotalProdutos->isEnabled()); });
    exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = 0 WHERE USERNAME = 'FATURISTA'");
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_FALSE(d.DBEditTotalProdutos->isEnabled());
        EXPECT_FALSE(d.DBEditTotalNota->isEnabled());
        for (const char* campo : {"TOTAL_PRODUTOS", "VALOR_TOTAL"}) {
            const QVariant antes = d.nota().fieldByName(campo).value();
            d.nota().fieldByName(campo).setValue(1.0);
            try {
                d.Grava();
                ADD_FAILURE() << campo << ": a changed total is refused on saving";
            } catch (const std::runtime_error& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains("sem permissão para alterar os valores da nota"))
                    << e.what();
            }
            EXPECT_DOUBLE_EQ(scalar(QString("SELECT %1 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801")
                                        .arg(campo))
                                 .toDouble(),
                             antes.toDouble())
                << campo;
            if (d.nota().state() == db::DataSetState::Browse) d.nota().edit();
            d.nota().fieldByName(campo).setValue(antes);
        }
        d.AtualizaTotaisIBSCBS();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").toDouble(), 1000);
}

TEST_F(NotasFiscais, RoundingOfTheDetailHalvesToEven) {
    const struct {
        double valor, esperado;
    } casos[] = {{0.125, 0.12}, {0.375, 0.38}, {2.675, 2.68}, {1.005, 1.0}, {-0.125, -0.12}, {136.3636, 136.36}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(TF_NotasFiscaisDetalhe::ArredondaValores(2, c.valor), c.esperado) << c.valor;
    // Other numbers of places scale by their own power of ten.
    const struct {
        int casas;
        double valor, esperado;
    } outras[] = {{0, 2.5, 2}, {0, 3.5, 4}, {1, 0.25, 0.2}, {3, 1.2345, 1.234}, {3, 1.2355, 1.236}, {4, 136.36363636, 136.3636}};
    for (const auto& c : outras)
        EXPECT_DOUBLE_EQ(TF_NotasFiscaisDetalhe::ArredondaValores(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;
}

// A service item is posted through the editor: deferral bounds, ST sign, NCM (dots ignored) and the nature of
// operation against the states; each refusal leaves nothing written.
TEST_F(NotasFiscais, ServiceItemChecksBeforePosting) {
    TF_NotasFiscais& j = abre();
    const struct {
        const char* campo;
        QVariant valor;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {{"ICMS_DIFERIDO", 100.0, nullptr},
                 {"ICMS_DIFERIDO", 0.0, nullptr},
                 {"ICMS_DIFERIDO", 100.01, "não pode ser maior 100%"},
                 {"ICMS_DIFERIDO", -0.01, "Menor que 0(zero)%"},
                 {"VALOR_ICMS_ST", -1.0, "ICMS-ST não pode ser negativo"},
                 {"CODIGO_NCM", "0201.30.00", nullptr},
                 {"CODIGO_NCM", "9999.99.99", "NCM desconhecido!"},
                 {"CODIGO_NATUREZA_OPERACAO", 6102, "pois não é de Dentro do Estado!"},
                 {"CODIGO_NATUREZA_OPERACAO", 9999, "Natureza de Operação inexistente !"},
                 {"CODIGO_NATUREZA_OPERACAO", QVariant(), "O campo natureza operação não pode ser nulo!"}};
    for (const auto& c : casos) {
        ui::ModalDriver driver;
        QStringList falhas;
        editaItem(driver, "F_EditorAvulsa",
                  [&](db::Query& q) {
                      q.fieldByName(c.campo).setValue(c.valor);
                      q.fieldByName("DESCRICAO").setValue(QString("Sebo ") + c.campo);
                  },
                  &falhas);
        if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        noDetalhe(j, 5804, [](TF_NotasFiscaisDetalhe& d) { hands::pressOnPage(d.b_modifica_item); }, &driver);
        const QString gravada =
            scalar("SELECT DESCRICAO FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5801").toString();
        if (c.mensagem) {
            EXPECT_EQ(falhas, QStringList{"abort"}) << c.campo << " " << c.valor.toString().toStdString();
            EXPECT_NE(gravada, QString("Sebo ") + c.campo);
        } else {
            EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
            EXPECT_EQ(gravada, QString("Sebo ") + c.campo) << c.valor.toString().toStdString() << ": accepted and written";
        }
        exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'Sebo bovino industrial' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5801");
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// With the model's CFOP check, the nature must match the states: an addressee abroad needs an export nature,
// different states an out-of-state one.
TEST_F(NotasFiscais, NatureOfServiceItemsFollowsTheStates) {
    TF_NotasFiscais& j = abre();
    const struct {
        const char* uf;
        int natureza;
        const char* mensagem;
    } casos[] = {{"MS", 5102, nullptr},
                 {"EX", 7101, nullptr},
                 {"EX", 6102, "pois não é Exportação/Importação !"},
                 {"SP", 6102, nullptr},
                 {"SP", 5102, "pois não é Fora do Estado!"}};
    for (const auto& c : casos) {
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET UF = :U WHERE SEQUENCIAL_NOTA_SAIDA = 5804", {{"U", QString(c.uf)}});
        ui::ModalDriver driver;
        QStringList falhas;
        editaItem(driver, "F_EditorAvulsa", [&](db::Query& q) { q.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(c.natureza); },
                  &falhas);
        if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        noDetalhe(j, 5804, [](TF_NotasFiscaisDetalhe& d) { hands::pressOnPage(d.b_modifica_item); }, &driver);
        EXPECT_EQ(falhas.isEmpty(), c.mensagem == nullptr) << c.uf << " " << c.natureza;
    }
}

// Saving an item of sale regenerates the tax lines from the items and, when the editor closes, the note's
// total is products + IPI, with IBS and CBS only once the reform is in force; the lines of IBS/CBS are listed
// only from the reform's start.
TEST_F(NotasFiscais, SavingAnItemRegeneratesTaxLinesAndTotals) {
    exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IBS = 10, ALIQUOTA_IBS_UF = 0.1, BASE_CALCULO_IBS_CBS = 1000,\n"
         " VALOR_CBS = 9, ALIQUOTA_CBS = 0.9 WHERE ID_ITEM_SAIDA_PRODUTO = 5801");
    exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IBS = 5, ALIQUOTA_IBS_UF = 0.05, BASE_CALCULO_IBS_CBS = 100\n"
         " WHERE ID_ITEM_SAIDA_PRODUTO = 5802");
    const struct {
        const char *inicio, *vigor;
        int linhasIbs;
        double total;
    } casos[] = {{"01/01/2999", "01/01/2999", 0, 1000 + 50},
                 {"01/01/2026", "01/01/2999", 3, 1000 + 50},
                 {"01/01/2026", "01/01/2026", 3, 1000 + 50 + 15 + 9}};
    for (const auto& c : casos) {
        exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = :I, INICIO_VIGOR_REF_TRIBUTARIA = :V",
             {{"I", QString(c.inicio)}, {"V", QString(c.vigor)}});
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_IPI = 50 WHERE SEQUENCIAL_NOTA_SAIDA = 5801");
        TF_NotasFiscais& j = abre();
        ui::ModalDriver driver;
        QStringList falhas;
        editaItem(driver, "F_EditorFaturamento",
                  [](db::Query& q) {
                      q.fieldByName("ALIQUOTA_ICMS_NFE").setValue(7);
                      q.fieldByName("VALOR_ICMS_NFE").setValue(43.88);
                      q.fieldByName("CODIGO_NCM").setValue("0201.30.00");
                  },
                  &falhas);
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
            hands::pressOnPage(d.B_Modifica);
            int ibs = 0, cbs = 0;
            for (d.Q_Tributacao_Saida->first(); !d.Q_Tributacao_Saida->eof(); d.Q_Tributacao_Saida->next()) {
                ibs += d.Q_Tributacao_Saida->fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger() == 100;
                cbs += d.Q_Tributacao_Saida->fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger() == 101;
            }
            EXPECT_EQ(ibs + cbs, c.linhasIbs) << c.inicio << " two IBS rates, one CBS";
            EXPECT_GT(editores["F_EditorFaturamento"]->recalculos, 0) << "value changes recalculate IBS/CBS";
        }, &driver);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_DOUBLE_EQ(scalar("SELECT IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801\n"
                                " AND CODIGO_NATUREZA_OPERACAO = 5102 AND CODIGO_TIPO_IMPOSTO = 1 AND ORIGEM = 'R'")
                             .toDouble(),
                         43.88);
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").toDouble(),
                         c.total)
            << c.vigor;
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL_IBS FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").toDouble(), 15);
    }
}

// Where tax lines are kept by hand, a stored line can be changed and deleted; the IBS/CBS lines, sums of the
// items, cannot: their buttons are closed while one is current.
TEST_F(NotasFiscais, OnlyAStoredTaxLineCanBeChangedOrDeleted) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_REFORMA_TRIBUTARIA = '01/01/2026', INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2999'");
    exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IBS = 10, ALIQUOTA_IBS_UF = 0.1, BASE_CALCULO_IBS_CBS = 1000\n"
         " WHERE ID_ITEM_SAIDA_PRODUTO = 5801");
    const QString guardadas = "SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801";
    const int antes = scalar(guardadas).toInt();
    ASSERT_GT(antes, 0);
    TF_NotasFiscais& j = abre();
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        db::Query& q = *d.Q_Tributacao_Saida;
        int soma = -1, guardada = -1;
        for (int i = 0; i < q.recordCount(); ++i) {
            q.setRecNo(i + 1);
            (q.fieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA").isNull() ? soma : guardada) = i;
        }
        ASSERT_GE(soma, 0) << "an IBS line";
        ASSERT_GE(guardada, 0);
        hands::pickTabsOf(d.GridTributacao);
        hands::clickRow(d.GridTributacao, soma);
        EXPECT_FALSE(d.B_Exclui_Tributacao->isEnabled());
        EXPECT_FALSE(d.B_Modifica_Tributacao->isEnabled());
        EXPECT_TRUE(d.B_Adiciona_Tributacao->isEnabled());
        hands::clickRow(d.GridTributacao, guardada);
        EXPECT_TRUE(d.B_Modifica_Tributacao->isEnabled());
        prompts->answer(ui::mrYes);
        hands::press(d.B_Exclui_Tributacao);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar(guardadas).toInt(), antes - 1);
}

// Tax lines typed by hand: a new one starts taxed at zero; a tax that is not an outgoing tax of the company's
// country is refused. Closing after changing them validates the note.
TEST_F(NotasFiscais, HandTypedTaxLinesAndTheNoteValidation) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    TF_NotasFiscais& j = abre();
    ui::ModalDriver driver;
    QStringList falhas;
    QVariantList inicio;
    int imposto = 1;
    editaItem(driver, "F_EditorTributacao",
              [&](db::Query& q) {
                  inicio = {q.fieldByName("TIPO_TRIBUTACAO").value(), q.fieldByName("BASE_CALCULO").value(),
                            q.fieldByName("ALIQUOTA").value(), q.fieldByName("IMPOSTO_DEBITADO").value()};
                  q.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(imposto);
                  q.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(5102);
                  q.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(3);
                  q.fieldByName("IMPOSTO_DEBITADO").setValue(5);
              },
              &falhas);
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        imposto = 74;
        prompts->answer(ui::mrOk, QString::fromUtf8("Tipo imposto inválido !"));
        hands::pressOnPage(d.B_Adiciona_Tributacao);
        EXPECT_EQ(inicio, (QVariantList{"Tributado", 0, 0, 0}));
        EXPECT_EQ(falhas, QStringList{"abort"});
        imposto = 1;
        falhas.clear();
        hands::pressOnPage(d.B_Adiciona_Tributacao);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
        d.alterou_tributacao = true;
    }, &driver);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801 AND ORIGEM IS NULL").toInt(), 1);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = 5801").toInt(), 0)
        << "the hand line's ICMS no longer adds up";
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A company's country is the one its country id names, for the tax lookup and for the line's check alike:
// here its country code points elsewhere, to a country with a tax of its own, which is refused.
TEST_F(NotasFiscais, ATaxOfTheCompanysCountryByItsIdIsAccepted) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KORVA_FIS.PAIS (CODIGO_PAIS, DESCRICAO, ID_PAIS) VALUES (1058, 'Outro', 99)");
    exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (94, 'Imposto do outro', 1)");
    exec("INSERT INTO KORVA_FIS.PAIS_TIPO_IMPOSTO (CODIGO_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 94)");
    exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_PAIS = 1058 WHERE CODIGO_EMPRESA = 1");
    ASSERT_EQ(scalar("SELECT ID_PAIS FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toInt(), 55);
    TF_NotasFiscais& j = abre();
    for (const auto& [imposto, aceito] : {std::pair{1, true}, {8, true}, {94, false}}) {
        SCOPED_TRACE(imposto);
        ui::ModalDriver driver;
        QStringList falhas;
        editaItem(driver, "F_EditorTributacao",
                  [&, imposto = imposto](db::Query& q) {
                      q.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(imposto);
                      q.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(5102);
                  },
                  &falhas);
        if (!aceito) prompts->answer(ui::mrOk, QString::fromUtf8("Tipo imposto inválido !"));
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) { hands::pressOnPage(d.B_Adiciona_Tributacao); }, &driver);
        EXPECT_EQ(falhas.isEmpty(), aceito) << falhas.join("|").toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5801 AND "
                         "CODIGO_TIPO_IMPOSTO = :T AND ORIGEM IS NULL",
                         {{"T", imposto}})
                      .toInt(),
                  aceito ? 1 : 0);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Discounts: every type text maps to its code, a row whose text was not changed keeps its type, the type
// column takes only its four letters, and "Especial" is not counted.
TEST_F(NotasFiscais, DiscountsKeepTheirTypes) {
    TF_NotasFiscais& j = abre();
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_DOUBLE_EQ(d.Q_Totais->fieldByName("TOTAL_DESCONTOS").asFloat(), 10 + 5 + 2.5 + 7 + 3);
        ASSERT_TRUE(d.Q_Desconto_Nota->locate("TIPO", "SF"));
        d.Q_Desconto_Nota->edit();
        d.Q_Desconto_Nota->fieldByName("VALOR").setValue(8);
        d.Q_Desconto_Nota->post();
        ASSERT_TRUE(d.Q_Desconto_Nota->locate("TIPO", "PR"));
        d.GridDescontos->setSelectedIndex(d.GridDescontos->columnOfField("DESCRICAO_TIPO"));
        hands::pickTabsOf(d.GridDescontos);
        hands::pressKey(d.GridDescontos, "X");
        EXPECT_EQ(d.Q_Desconto_Nota->state(), db::DataSetState::Browse) << "x changes nothing";
        hands::pressKey(d.GridDescontos, "C");
        d.Q_Desconto_Nota->post();
        ASSERT_TRUE(d.Q_Desconto_Nota->locate("ID_NOTA_SAIDA_DESCONTO", 5806));
        d.Q_Desconto_Nota->edit();
        d.Q_Desconto_Nota->fieldByName("DESCRICAO_TIPO").setValue(QString::fromUtf8(" ICMS Dispensado"));
        d.Q_Desconto_Nota->fieldByName("TIPO").clear();
        d.Q_Desconto_Nota->post();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    auto tipo = [&](int id) {
        return scalar("SELECT TIPO FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = :I", {{"I", id}}).toString();
    };
    EXPECT_EQ(tipo(5805), "SF");
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = 5805").toDouble(), 8);
    EXPECT_EQ(tipo(5801), "CO");
    EXPECT_EQ(tipo(5806), "IC");

    // Each of the six texts, typed over a row of another type, writes its own code.
    const struct {
        const char *texto, *codigo;
    } textos[] = {{"Promocional", "PR"}, {"Especial", "ES"}, {"Concedido", "CO"},
                  {"Troca", "TR"},       {"Suframa", "SF"},  {" ICMS Dispensado", "IC"}};
    for (const auto& t : textos) {
        exec("UPDATE KORVA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = CASE WHEN :C = 'PR' THEN 'CO' ELSE 'PR' END"
             " WHERE ID_NOTA_SAIDA_DESCONTO = 5801",
             {{"C", QString(t.codigo)}});
        noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
            ASSERT_TRUE(d.Q_Desconto_Nota->locate("ID_NOTA_SAIDA_DESCONTO", 5801));
            d.Q_Desconto_Nota->edit();
            d.Q_Desconto_Nota->fieldByName("DESCRICAO_TIPO").setValue(QString::fromUtf8(t.texto));
            d.Q_Desconto_Nota->post();
        });
        EXPECT_EQ(tipo(5801), t.codigo) << t.texto;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_fiscais_test

namespace notas_fiscais_test {

// Under "METODO_B" the note is weighed again after an item of sale is saved and the detail stays on it; an ST
// value change reaches the editor's DIEF choice with the item's operation and nature kind.
TEST_F(NotasFiscais, MethodBWeighsTheNoteAgainAndStChangesReachTheDiefChoice) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_B'");
    exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 0.5 WHERE SEQUENCIAL_PRODUTO = 7401");
    TF_NotasFiscais& j = abre();
    ui::ModalDriver driver;
    QStringList falhas;
    editaItem(driver, "F_EditorFaturamento", [](db::Query& q) { q.fieldByName("VALOR_ICMS_ST").setValue(5.0); }, &falhas);
    noDetalhe(j, 5801, [&](TF_NotasFiscaisDetalhe& d) {
        hands::pressOnPage(d.B_Modifica);
        EXPECT_EQ(d.nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 5801);
        EXPECT_EQ(editores["F_EditorFaturamento"]->dief, QStringList{"S DE 5"});
    }, &driver);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 5801").toDouble(), 250.75);
    EXPECT_DOUBLE_EQ(scalar("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 5802").toDouble(), 50)
        << "an item without lots: quantity times the net weight";
}

}  // namespace notas_fiscais_test

namespace notas_fiscais_test {

// A returned animal saved in its editor changes the note's service item of the same description; a returned
// material regenerates the return note's tax lines.
TEST_F(NotasFiscais, ReturnedCattleAndMaterialItems) {
    {
        TF_NotasFiscais& j = abre(true, 11);
        ui::ModalDriver driver;
        editaItem(driver, "F_EditorGado", [](db::Query& q) {
            q.fieldByName("QUANTIDADE").setValue(12);
            q.fieldByName("VALOR_TOTAL").setValue(1200);
        });
        noDetalhe(j, 5806, [](TF_NotasFiscaisDetalhe& d) { hands::pressOnPage(d.b_modifica_item_gado); }, &driver);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(scalar("SELECT QUANTIDADE || '/' || VALOR_TOTAL FROM KORVA_PEC.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 5806")
                      .toString(),
                  "12/1200");
        EXPECT_EQ(scalar("SELECT QUANTIDADE || '/' || VALOR_TOTAL FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5806")
                      .toString(),
                  "12/1200");
    }
    TF_NotasFiscais& j = abre();
    ui::ModalDriver driver;
    editaItem(driver, "F_EditorDevolucao", [](db::Query& q) {
        q.fieldByName("VALOR_ICMS_NFE").setValue(80);
        q.fieldByName("NCM").setValue("2710.19.21");
    });
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_ESTORNO_DEB_IND_DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 602");
    // Opened from the grid's menu, as its button would.
    noDetalhe(j, 5805, [](TF_NotasFiscaisDetalhe& d) {
        ui::PopupMenu* menu = ui::popupMenu(d.GridItensDevolucao);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->items().value(0)->text(), "Modifica");
        hands::pickTabsOf(d.GridItensDevolucao);
        hands::press(menu->items()[0]);

    }, &driver);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(editores["F_EditorDevolucao"]->estorno, 1);
    EXPECT_EQ(scalar("SELECT CODIGO_NCM FROM KORVA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 5805").toString(),
              "2710.19.21");
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(IMPOSTO_DEBITADO) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5805"
                            " AND ORIGEM = 'R'")
                         .toDouble(),
                     80);
}

}  // namespace notas_fiscais_test

#include "framework/pesquisa_global2.h"

namespace notas_fiscais_test {

// The referenced note by its lookup: only the current company's notes of the same customer (tax number or
// head office) that have an e-document and are neither cancelled nor denied; the chosen one fills the fields.
TEST_F(NotasFiscais, ReferencedNoteByItsLookup) {
    exec("UPDATE KORVA_FIN.CLIENTE SET CGC = '11.222.333/0001-81' WHERE CODIGO_CLIENTE = 200");
    exec("UPDATE KORVA_FIN.CLIENTE SET CGC = '99.888.777/0001-66', CGC_MATRIZ = '11.222.333/0001-81' WHERE CODIGO_CLIENTE = 201");
    exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 5808");
    TF_NotasFiscais& j = abre();
    ui::ModalDriver driver;
    QList<int> listadas;
    QString procura;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        p.Word_Search->setText(procura);
        try {
            p.Pesquisa();
        } catch (const ui::Abort&) {
        }
        listadas.clear();
        if (p.Query->active())
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) listadas << int(p.Query->fieldByName("Id Nota").asInteger());
        std::sort(listadas.begin(), listadas.end());
        if (f.modalResult()) return f.modalResult();
        return p.Query->active() && p.Query->locate("Id Nota", 5801) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    noDetalhe(j, 5807, [&](TF_NotasFiscaisDetalhe& d) {
        hands::typeOnPage(d.DBEditCategoria, "8702");  // a category that references a note
        hands::pressOnPage(d.B_Nota_Referencia);
        EXPECT_FALSE(listadas.contains(5808)) << "cancelled";
        EXPECT_TRUE(listadas.contains(5802)) << "same head office";
        EXPECT_FALSE(listadas.contains(5803)) << "another customer";
        EXPECT_EQ(d.nota().fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 5801);
        EXPECT_EQ(d.nota().fieldByName("NUMERO_NOTA_REFERENCIADA").asInteger(), 5801);
        EXPECT_EQ(d.nota().fieldByName("ESPECIE_REFERENCIADA").asString(), "NFE");
    }, &driver);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_fiscais_test

namespace notas_fiscais_test {

// A header lookup writes the chosen code and runs the edit's exit; F3 in the edit opens it; a cancelled lookup
// changes nothing.
TEST_F(NotasFiscais, CategoryLookupWritesTheCodeAndRunsTheExit) {
    TF_NotasFiscais& j = abre();
    ui::ModalDriver driver;
    int escolha = 8702;
    driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& p = static_cast<TPesquisaBase&>(f);
        try {
            p.Pesquisa();
        } catch (const ui::Abort&) {
        }
        return p.Query->active() && p.Query->locate(QString::fromUtf8("Código"), escolha) ? int(ui::mrOk) : int(ui::mrCancel);
    });
    noDetalhe(j, 5802, [&](TF_NotasFiscaisDetalhe& d) {
        d.DBEditCategoria->setFocus();
        press(d.DBEditCategoria, Qt::Key_F3);
        EXPECT_EQ(d.nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asInteger(), 8702);
        EXPECT_EQ(d.nota().fieldByName("DESCRICAO_CATEGORIA").asString(), QString::fromUtf8("Complemento de preço"));
        EXPECT_TRUE(d.pnlNotaReferencia->isVisibleTo(&d));
        escolha = -1;
        hands::press(d.b_categoria);
        EXPECT_EQ(d.nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asInteger(), 8702);
    }, &driver);
    EXPECT_EQ(driver.runs().count("F_PesquisaGlobal5"), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_fiscais_test
