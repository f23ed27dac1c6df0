// The settlement document's maintenance command (new, change, delete), the checks of a settlement row
// before it is posted, and the small services other settlement windows call.
#include <QRegularExpression>

#include "cattle/settlement/bonus.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/orders/ordem_compra.h"
#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}

[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Warning,
                         const QString& titulo = "Atenção") {
    ui::showMessage(texto, tipo, titulo);
    ui::silentAbort();
}

QString moeda(double v) { return db::formatFloat("#,###,##0.00", v); }

}  // namespace


// --- Settlement command ------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::ValidaFormaPagamentoOrdem(double idOrdem) {
    const double soma = valor("SELECT NVL(SUM(PORCENTAGEM), 0) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
                              "ID_ORDEM_COMPRA_GADO = :O",
                              {{"O", idOrdem}})
                            .toDouble();
    if (soma < 100) recusa("Atenção! A Ordem de Compra não possui Forma de Pagamento cadastrada!", ui::MessageKind::Error, {});
}

bool TF_FaturamentoDetalhe::ValidaEmpenhoTransferencia(double codigoEmpenho) {
    const db::ResultSet rs = conexao().select("SELECT G.TIPO FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G WHERE "
                                              "G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND E.CODIGO_EMPENHO = :C",
                                              {{"C", codigoEmpenho}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("ATENÇÃO: O Empenho Transferência não Configurado.\rVerique o cadastro de Parâmetro Compra de Gado, "
                        "Aba Geral.",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    if (rs.rows[0].value(0).toString() != "D") {
        ui::showMessage("ATENÇÃO: O Empenho Transferência não pertence a um Grupo do Tipo 'D'espesa.\rVerique o cadastro de "
                        "Parâmetro Compra de Gado, Aba Geral.",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    return true;
}

void TF_FaturamentoDetalhe::SpeedButton4Click(QObject* sender) {
    const bool novo = sender == SpeedButton4 || sender == AdicionaAcerto1;
    const bool altera = sender == SpeedButton5 || sender == ModificaAcerto1;
    const bool exclui = sender == SpeedButton6 || sender == ExcluiAcerto1;
    const bool botao = sender == SpeedButton4 || sender == SpeedButton5 || sender == SpeedButton6;
    const bool temAcerto = Q_Acerto->active() && !Q_Acerto->isEmpty();
    // 1. Another user may have closed or released the settlement meanwhile.
    if (temAcerto) {
        const QVariant encerrado =
            valor("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", Q_Acerto->fieldByName("ID_ACERTO").value()}});
        if (encerrado.isValid() && !encerrado.isNull() &&
            encerrado.toInt() != int(Q_Acerto->fieldByName("ENCERRADO").asInteger()))
            AtivaQueryAcerto();
    }
    // 2. Entry category.
    const double categoriaAcerto = temAcerto ? Q_Acerto->fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asFloat() : 0;
    if (categoriaEntrada() == 0 && categoriaAcerto == 0) {
        ui::showMessage("Atenção! Informe a Categoria de Entrada!", ui::MessageKind::Warning, "Atenção");
        edtCategoriaEntrada->setFocus();
        return;
    }
    ValidaFormaPagamentoOrdem(ordemAtual());
    if (!ValidaCategoriaEntrada()) {
        if (edtCategoriaEntrada->isEnabled()) edtCategoriaEntrada->setFocus();
        return;
    }
    if (!ValidaCodFormaPgtoSefaz(codigoPgtoSefaz(), descricaoPgtoSefaz())) {
        if (dbeDescricaoMeioPagamento->isEnabled()) dbeDescricaoMeioPagamento->setFocus();
        return;
    }
    if (!CheckBox1->isChecked()) {
        Q_ValidaICMSNFP->close();
        Q_ValidaICMSNFP->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemAtual());
        Q_ValidaICMSNFP->open();
        if (!Q_ValidaICMSNFP->isEmpty()) {
            ui::showMessage("Atenção! Essa Ordem de Compra possui Notas do Produtor com divergência de valor na Base e Valor de "
                            "ICMS! A soma dos valores dos itens não conferem com a nota! Por favor, verifique!",
                            ui::MessageKind::Error);
            return;
        }
    }
    if (sender == SpeedButton4 && ConsultarSEFAZ("FATORIGINACAO", empresaAtual(), 0)) {
        const db::ResultSet rs = conexao().select(
            "SELECT NVL(PR.CNPJ_PROPRIEDADE, P.CPF_CNPJ) CPF_CNPJ, NVL(CI.UF, P.UF) UF, P.TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE P "
            "LEFT JOIN KORVA_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = P.ID_ENTIDADE LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON "
            "PR.ID_PROPRIEDADE_RURAL = :PR LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON "
            "CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) WHERE P.ID_ENTIDADE = :E",
            {{"PR", F_FaturamentoEntrada->ordemCampo("ID_PROPRIEDADE_RURAL")}, {"E", F_FaturamentoEntrada->ordemCampo("ID_PECUARISTA")}});
        if (!rs.rows.isEmpty() && rs.rows[0].value(2).toString() == "J") {
            const int r = TF_OrdemCompra::ConsultaCNPJ(empresaAtual(), rs.rows[0].value(0).toString(), rs.rows[0].value(1).toString());
            if (r == 1)
                recusa("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.",
                       ui::MessageKind::Warning, {});
            if (r == -1)
                recusa("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por favor, "
                       "tente novamente mais tarde.",
                       ui::MessageKind::Warning, {});
        }
    }
    if (sender == SpeedButton5 && temAcerto) CheckBox1->setChecked(Q_Acerto->fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1);
    if (sender == SpeedButton6 && temAcerto) {
        auto lotes = [&] {
            return valor("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A",
                         {{"A", Q_Acerto->fieldByName("ID_ACERTO").value()}})
                .toInt();
        };
        if (lotes() > 0) {
            ui::showMessage("Atenção!\rAntes de Excluir este Acerto é necessário excluir os Lotes Abatidos relacionados a este "
                            "Acerto.",
                            ui::MessageKind::Warning, "Atenção");
            ManutencaoAcerto(SpeedButton5);
            if (lotes() > 0) return;
        }
    }
    if (F_FaturamentoEntrada->ordemCampo("compra_transferencia").toInt() == 1) {
        if (ui::ask("Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?", ui::Buttons::YesNo, ui::mrNo,
                    "Atenção", ui::MessageKind::Warning) != ui::mrYes)
            ui::silentAbort();
        if (parametroNum("ESPECIE_TRANSFERENCIA") == 0)
            recusa("ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ",
                   ui::MessageKind::Error, {});
        if (!ValidaEmpenhoTransferencia(parametroNum("EMPENHO_TRANSFERENCIA"))) ui::silentAbort();
        if (parametroNum("EMPENHO_TRANSFERENCIA") == 0)
            recusa("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ",
                   ui::MessageKind::Error, {});
    }
    (void)novo;
    (void)altera;
    (void)exclui;
    (void)botao;
    ManutencaoAcerto(sender);
    B_Bonus->setEnabled(valor("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordemAtual()}}).toInt() == 0);
    HabilitaBotoes();
}

void TF_FaturamentoDetalhe::ManutencaoAcerto(QObject* sender) {
    struct Sempre {
        TF_FaturamentoDetalhe* j;
        ~Sempre() {
            j->HabilitaBotoes();
            j->Q_ExibeNF->close();
            j->Q_ExibeNF->paramByName("id_acerto")
                .setValue(j->Q_Acerto->isEmpty() ? QVariant(0) : j->Q_Acerto->fieldByName("ID_ACERTO").value());
            j->Q_ExibeNF->open();
        }
    } sempre{this};
    Q_Entidade->close();
    Q_Entidade->paramByName("id_entidade").setValue(F_FaturamentoEntrada->ordemCampo("ID_ENTIDADE_PROPRIETARIO"));
    Q_Entidade->paramByName("codigo_tipo_entidade").setAsFloat(3);
    Q_Entidade->open();
    if (sender == SpeedButton4 || sender == AdicionaAcerto1) {
        if (Q_Entidade->isEmpty()) {
            ui::showMessage("É necessário cadastrar o Pecuarista como Fornecedor! ", ui::MessageKind::Information);
            return;
        }
        situacao_acerto = "N";
        if (detalhe_) detalhe_->NovoRegistro(*Q_Acerto);
    } else if (sender == SpeedButton5 || sender == ModificaAcerto1) {
        situacao_acerto = "A";
        if (nota_entrada == 0 && !Q_Acerto->isEmpty()) nota_entrada = Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
        if (detalhe_) detalhe_->AlteraRegistro(*Q_Acerto);
    } else if (sender == SpeedButton6 || sender == ExcluiAcerto1) {
        if (Q_Acerto->isEmpty()) return;
        if (Q_Acerto->fieldByName("ENCERRADO").asInteger() != 0) {
            ui::showMessage("Exclusão não permitida! Nota já impressa!", ui::MessageKind::Information);
            return;
        }
        nota_entrada = Q_Acerto->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
        nota_entrada_complemento = Q_Acerto->fieldByName("SEQUENCIAL_NOTA_COMPLEMENTO").asFloat();
        const QVariant acerto = Q_Acerto->fieldByName("ID_ACERTO").value();
        db::Database& base = *db::defaultDatabase();
        if (!base.inTransaction()) base.startTransaction();
        try {
            db::Connection& c = conexao();
            c.execute("DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A", {{"A", acerto}});
            // A settlement still holding lots is not deleted (the menu item skips the buttons' lot check): the
            // lots' link to it refuses, as its key does in the plant's database.
            if (c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", acerto}}).toInt() > 0)
                throw db::DatabaseError(2292, "ORA-02292: restrição de integridade (KORVA_PEC.FK_ACERTO_LOTE_ACERTO) violada - "
                                              "registro filho localizado");
            c.execute("DELETE FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}});
            c.execute("DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}});
            c.execute("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
            c.execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", nota_entrada}});
            c.execute("DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
            c.execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
            c.execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_SAIDA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
            c.execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:N); END;", {{"N", nota_entrada}});
            c.execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:N); END;", {{"N", nota_entrada_complemento}});
            c.execute("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A", {{"A", acerto}});
            c.execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
            c.execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada_complemento}});
            base.commit();
        } catch (const std::exception& e) {
            if (base.inTransaction()) base.rollback();
            throw std::runtime_error(("Erro ao excluir o acerto \r" + ui::exceptionText(e)).toStdString());
        }
        gerando_acerto = false;
        AtivaQueryAcerto();
    }
}

void TF_FaturamentoDetalhe::Q_AcertoBeforePost(db::Query& q) {
    if (q.state() == db::DataSetState::Insert)
        q.fieldByName("CODIGO_FORNECEDOR")
            .setValue(valor("SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE E WHERE F.ID_ENTIDADE = "
                            "E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :C",
                            {{"C", q.fieldByName("CODIGO_ENTIDADE").value()}})
                          .toDouble());
    if (ValorConfiguracao("EMPENHO_A_VISTA").isNull())
        recusa("Por favor parametrize no korva.config_korva o campo EMPENHO_A_VISTA! Processo interrompido.",
               ui::MessageKind::Error, {});
    if (ValorConfiguracao("EMPENHO_A_PRAZO").isNull())
        recusa("Por favor parametrize no korva.config_korva o campo EMPENHO_A_PRAZO! Processo interrompido.",
               ui::MessageKind::Error, {});
    if (TituloBaixadoAcerto(q.fieldByName("ID_ACERTO").asFloat(), true)) ui::silentAbort();
    if (q.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1 && detalhe_) {
        const IItemFaturamentoDetalhe::NotasTerceiros n = detalhe_->NotasPessoaJuridica();
        auto copia = [&](const QString& texto, const char* campo) {
            if (!texto.trimmed().isEmpty() && q.findField(campo)) q.fieldByName(campo).setAsString(texto.trimmed());
        };
        copia(n.nota, "NOTA_ENTRADA");
        copia(n.especie, "ESPECIE_NOTA_ENTRADA");
        copia(n.serie, "SERIE_NOTA_ENTRADA");
        copia(n.totalNota, "VALOR_TOTAL_NOTA_ENTRADA");
        copia(n.totalComplemento, "VALOR_TOTAL_NOTA_COMPLEMENTO");
        if (n.complemento) {
            copia(n.notaComplemento, "NOTA_ENTRADA_COMPLEMENTO");
            copia(n.especieComplemento, "ESPECIE_NOTA_COMPLEMENTO");
            copia(n.serieComplemento, "SERIE_NOTA_COMPLEMENTO");
        }
    }
    if (q.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() != 0 || parametroNum("SOMA_DEVOLUCAO_NOTA_ENTRADA") != 0) {
        if (q.fieldByName("DEVOLUCAO_FINANCEIRA").isNull())
            q.fieldByName("DEVOLUCAO_FINANCEIRA").setValue(F_FaturamentoEntrada->parametroMateriais("DEVOLUCAO_FINANCEIRA_DEFAULT"));
    } else {
        q.fieldByName("DEVOLUCAO_FINANCEIRA").setAsString("SD");
    }
    if (situacao_acerto == "A" && nota_entrada == 0) nota_entrada = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    const QDate faturamento = cxDateEdit1->date();
    if (faturamento != DataHoraServidor().date() && q.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 0) {
        const int posteriores = valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E AND DATA_EMISSAO > "
                                      ":D AND ORIGEM = 'F' AND NVL(SITUACAO, ' ') NOT IN ('C', 'R')",
                                      {{"E", empresaAtual()}, {"D", faturamento}})
                                    .toInt();
        if (posteriores > 0)
            recusa("Data de Faturamento não permitida!  Já existem notas emitidas com data superior a " +
                       faturamento.toString("dd/MM/yyyy") + "!",
                   ui::MessageKind::Error, {});
    }
    const double liquido = q.fieldByName("VALOR_LIQUIDO").asFloat();
    const double adiant = q.fieldByName("VALOR_ADIANTAMENTO").asFloat();
    const double despesas = q.fieldByName("VALOR_DESPESAS").asFloat();
    const double bruto = q.fieldByName("VALOR_BRUTO").asFloat();
    if (liquido <= 0 && adiant > 0 && bruto - (adiant + despesas) < 0) {
        const int lotes = valor("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :O AND "
                                "L.SITUACAO_LOTE = 'C' AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL WHERE "
                                "AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE)",
                                {{"O", ordemAtual()}})
                              .toInt();
        if (lotes >= 1) {
            QString texto = despesas != 0 ? "Operação não permitida! O Valor do Adiantamento (" + moeda(adiant) +
                                                ") mais o Valor das Despesas (" + moeda(despesas) +
                                                ") é maior que o Valor Bruto do Acerto (" + moeda(bruto)
                                          : "Operação não permitida! O Valor do Adiantamento (" + moeda(adiant) +
                                                ") é maior que o Valor Bruto do Acerto (" + moeda(bruto);
            texto += lotes == 1 ? ")!"
                                : ")! Tente deduzir o Adiantamento somente na inclusão dos próximos lotes desta Ordem de "
                                  "Compra! ";
            recusa(texto, ui::MessageKind::Error, {});
        }
    }
}

// --- Services ----------------------------------------------------------------------------------------------

double TF_FaturamentoDetalhe::TotalNotasPessoaJuridica(double p_id_acerto) {
    const double s = valor("SELECT SUM(ANF.VALOR) FROM KORVA_PEC.ACERTO_NOTA_FISCAL ANF, KORVA_MAT.NOTA_ENTRADA N, "
                           "KORVA_NFE.NOTA_FISCAL NF WHERE ANF.ID_ACERTO = :A AND N.SEQUENCIAL_NOTA_ENTRADA = "
                           "ANF.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NF.SITUACAO NOT IN ('C', 'G')",
                           {{"A", p_id_acerto}})
                         .toDouble();
    return s > 0 ? s : 0;
}

double TF_FaturamentoDetalhe::BuscaAliquotaFunrural() {
    const db::ResultSet rs = conexao().select(
        "SELECT CASE WHEN NVL(P.INCIDENCIA_FUNRURAL, 'R') = 'R' THEN DECODE(E.TIPO_ENTIDADE, 'F', PA.FUNRURAL_PESSOA_FISICA, "
        "PA.FUNRURAL_PESSOA_JURIDICA) ELSE NVL(P.ALIQUOTA_FUNRURAL, 0) END FROM KORVA_PEC.PARAMETROS PA, KORVA_PEC.PECUARISTA P, "
        "KORVA_VEN.ENTIDADE E WHERE PA.CODIGO_EMPRESA = :EMP AND P.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :C",
        {{"EMP", empresaAtual()}, {"C", Q_Acerto->isEmpty() ? QVariant() : Q_Acerto->fieldByName("CODIGO_ENTIDADE").value()}});
    return rs.rows.isEmpty() ? 0 : rs.rows[0].value(0).toDouble();
}

bool TF_FaturamentoDetalhe::ValidaValorTitulosPagar(double ID_Acerto, bool Alertar) {
    if (!Q_Acerto->isEmpty() && Q_Acerto->fieldByName("SITUACAO").asString() == "C") return true;
    if (valor("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", ID_Acerto}}).toInt() == 0) return true;
    const int financeiro = geraFinanceiro();
    const double pagamentos = Redonda(2, valor("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE "
                                               "ID_ACERTO = :A AND SITUACAO_PAGAMENTO = 'C'",
                                               {{"A", ID_Acerto}})
                                             .toDouble());
    const double ocorrencias = Redonda(2, valor("SELECT NVL(SUM(OA.VALOR), 0) FROM KORVA_PEC.OCORRENCIA_ACERTO OA, "
                                                "KORVA_PEC.OCORRENCIA O WHERE O.ID_OCORRENCIA = OA.ID_OCORRENCIA AND "
                                                "OA.ID_ACERTO = :A AND O.TIPO = 'D'",
                                                {{"A", ID_Acerto}})
                                              .toDouble());
    const double devolucoes = Redonda(2, valor("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A",
                                               {{"A", ID_Acerto}})
                                             .toDouble());
    const double liquido = Redonda(2, Q_Acerto->isEmpty() ? 0 : Q_Acerto->fieldByName("VALOR_LIQUIDO").asFloat());
    const double funrural = Q_Acerto->isEmpty() ? 0 : Q_Acerto->fieldByName("VALOR_FUNRURAL").asFloat();
    if (pagamentos + devolucoes + ocorrencias + funrural >= liquido || financeiro != 1) return true;
    if (!Alertar) {
        ui::showMessage("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!", ui::MessageKind::Warning, "Atenção");
        return false;
    }
    return ui::ask("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!\rDeseja continuar?", ui::Buttons::YesNo,
                   ui::mrNone, "Atenção", ui::MessageKind::Warning) == ui::mrYes;
}

void TF_FaturamentoDetalhe::RelacionaTituloReceberNotaSaida(double notaSaida, double tituloReceber) {
    conexao().execute("BEGIN INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                      "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES "
                      "(KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, :N); END;",
                      {{"T", tituloReceber}, {"N", notaSaida}});
}

void TF_FaturamentoDetalhe::DescricaoGrupoEspecieNotaSaida(const QString& unidade, QString& descricao, double notaSaida) {
    const QString d = valor("SELECT MAX(G.DESCRICAO) FROM KORVA_PEC.GRUPO_ESPECIE G, KORVA_PEC.ESPECIE_GADO E, "
                            "KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND E.ID_ESPECIE_GADO = "
                            "I.ID_ESPECIE_GADO AND G.ID_GRUPO_ESPECIE = E.ID_GRUPO_ESPECIE",
                            {{"N", notaSaida}})
                          .toString();
    if (unidade != "KG") descricao = d;
}

bool TF_FaturamentoDetalhe::ApuracaoAbateFechada(double idAcerto) {
    return valor("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.LOTE_ABATE L, KORVA_PCP.SIGSIF_APURACAO_ABATE S, "
                 "KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE SL WHERE AL.ID_ACERTO = :A AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND "
                 "S.DATA_ABATE = L.DATA AND S.FECHAMENTO_DATA IS NOT NULL AND S.SITUACAO <> 'A' AND "
                 "SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE AND SL.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                 {{"A", idAcerto}})
               .toInt() > 0;
}

void TF_FaturamentoDetalhe::GeraTributacaoNotaEntrada(double notaEntrada, double empresa) {
    conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:N, :E); END;",
                      {{"N", notaEntrada}, {"E", empresa}});
    conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:N, :E); END;",
                      {{"N", notaEntrada}, {"E", empresa}});
    conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS(:N); END;", {{"N", notaEntrada}});
}

void TF_FaturamentoDetalhe::GeraTributacaoDevolucaoSaida(double notaSaida) {
    conexao().execute("BEGIN KORVA_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(1, :N); END;", {{"N", notaSaida}});
    conexao().execute("BEGIN KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO(:N); END;", {{"N", notaSaida}});
}

void TF_FaturamentoDetalhe::MarcaAcertoEstornado(int tipo, double idAcerto) {
    conexao().execute("BEGIN UPDATE KORVA_PEC.ACERTO SET ESTORNADO = :T WHERE ID_ACERTO = :A; END;",
                      {{"T", tipo}, {"A", idAcerto}});
}

void TF_FaturamentoDetalhe::BloqueiaTabela(const QString& tabela) {
    // Only the tables the settlement locks: a name from elsewhere never reaches the statement.
    static const QStringList tabelas = {"KORVA_MAT.NOTA_SAIDA", "KORVA_MAT.NOTA_ENTRADA", "KORVA_PEC.ACERTO"};
    const QString nome = tabela.trimmed().toUpper();
    if (!tabelas.contains(nome)) throw std::runtime_error(("Tabela não permitida para bloqueio: " + tabela).toStdString());
    conexao().execute(QString("BEGIN LOCK TABLE %1 IN ROW SHARE MODE; END;").arg(nome), {});
}

double TF_FaturamentoDetalhe::ValorDevolucaoAcerto(double idAcerto) {
    return valor("SELECT NVL(KORVA_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(:A), 0) FROM DUAL", {{"A", idAcerto}}).toDouble();
}

double TF_FaturamentoDetalhe::vValorsugeridoNFComplemento(double idAcerto) {
    const db::ResultSet rs = conexao().select(
        "SELECT SUM(ANF.VALOR) OVER () - A.VALOR_BRUTO - NVL(KORVA_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(A.ID_ACERTO), 0) - "
        "DECODE(P.DESTACA_FUNRURAL_NOTA, 2, NVL(A.VALOR_FUNRURAL, 0), 0) - DECODE(NVL(P.DESCONTAR_FUNDEINFRA, 0), 1, "
        "NVL(A.VALOR_FUNDEINFRA, 0), 0) FROM KORVA_PEC.ACERTO_NOTA_FISCAL ANF, KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF, "
        "KORVA_PEC.ACERTO A, KORVA_PEC.PARAMETROS P WHERE ANF.ID_ACERTO = :A AND N.SEQUENCIAL_NOTA_ENTRADA = "
        "ANF.SEQUENCIAL_NOTA_ENTRADA AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND NF.SITUACAO NOT IN ('C', 'G') AND "
        "A.ID_ACERTO = ANF.ID_ACERTO AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        {{"A", idAcerto}});
    return rs.rows.isEmpty() ? 0 : std::abs(rs.rows[0].value(0).toDouble());
}

bool TF_FaturamentoDetalhe::TituloBaixadoAcerto(double ID_Acerto, bool Alertar) {
    const db::ResultSet rs = conexao().select(
        "SELECT T.DATA_BAIXA, T.SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF, KORVA_FIN.TITULO_PAGAR T "
        "WHERE T.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR AND AF.ID_ACERTO = :A AND "
        "AF.ID_HISTORICO_OCORRENCIA_DEV IS NULL AND T.DATA_BAIXA IS NOT NULL ORDER BY T.SEQUENCIAL_TITULO_PAGAR",
        {{"A", ID_Acerto}});
    if (rs.rows.isEmpty()) return false;
    if (Alertar) {
        QString texto = "Atenção!\n\nO Acerto não pode ser modificado. Existem títulos a pagar baixados.\nChave     Data Baixa\n";
        for (const auto& r : rs.rows)
            texto += r.value(1).toString() + "    " + db::fromJulian(r.value(0).toDouble()).date().toString("dd/MM/yyyy") + "\n";
        ui::showMessage(texto, ui::MessageKind::Warning, "Atenção");
    }
    return true;
}

bool TF_FaturamentoDetalhe::VerificarAcertoPessoaJuridica() {
    bool resultado = true;
    const db::ResultSet rs = conexao().select(
        "SELECT ID_ACERTO, NVL(ACERTO_PESSOA_JURIDICA, 0) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O AND "
        "NVL(CANCELADO, 0) = 0",
        {{"O", ordemAtual()}});
    for (const auto& r : rs.rows) {
        if (r.value(1).toInt() != 1 || vValorsugeridoNFComplemento(r.value(0).toDouble()) == 0) continue;
        Q_Acerto->locate("ID_ACERTO", r.value(0));
        ui::showMessage("Atenção! O Valor Bruto do Acerto está diferente da somatória do Valor das Notas de PJ/NFe lançadas no "
                        "Acerto!",
                        ui::MessageKind::Warning, "Atenção");
        SpeedButton5->click();
        resultado = false;
    }
    return resultado;
}

void TF_FaturamentoDetalhe::CalculaTFSA(double p_sequencial_nota_entrada, double p_codigo_empresa) {
    if (parametroNum("TFSA_UTILIZA_OC") != 1) return;
    const double desconto = valor("SELECT NVL(DESCONTO_TFSA, 0) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                  {{"N", p_sequencial_nota_entrada}})
                                .toDouble();
    if (desconto != 0) return;
    conexao().execute("BEGIN KORVA_PEC.PKG_ACERTO.CALCULAR_TFSA(:N, :E); COMMIT; END;",
                      {{"N", p_sequencial_nota_entrada}, {"E", p_codigo_empresa}});
}

void TF_FaturamentoDetalhe::BuscaPgtoSefazCategoria(double categoria, QString& codigo, QString& descricao) {
    const db::ResultSet rs = conexao().select("SELECT FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ FROM "
                                              "KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                                              {{"C", categoria}});
    if (rs.rows.isEmpty()) {
        codigo = "99";
        descricao.clear();
        return;
    }
    codigo = rs.rows[0].value(0).toString();
    descricao = rs.rows[0].value(1).toString();
}

void TF_FaturamentoDetalhe::BuscaPgtoSefazNota(double notaEntrada, QString& codigo, QString& descricao) {
    const db::ResultSet rs = conexao().select("SELECT FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ FROM KORVA_MAT.NOTA_ENTRADA "
                                              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                              {{"N", notaEntrada}});
    // No note, no payment means: both texts empty.
    codigo = rs.rows.isEmpty() ? QString() : rs.rows[0].value(0).toString();
    descricao = rs.rows.isEmpty() ? QString() : rs.rows[0].value(1).toString();
}

bool TF_FaturamentoDetalhe::ValidaCategoriaEntrada() {
    const double c = categoriaEntrada();
    if (c <= 0) {
        ui::showMessage("Atenção!\rPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento de Entrada)",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    const db::ResultSet rs = conexao().select("SELECT NVL(IMPRIME_NOTA_DEVOLUCAO, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE "
                                              "SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                                              {{"C", c}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Atenção!\rPor Favor Informe uma Categoria de Entrada Válida! (Detalhes do Faturamento de Entrada)",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    if (rs.rows[0].value(0).toInt() != 1) {
        ui::showMessage("Atenção!\rPor Favor Informe uma Categoria de Entrada Válida! A opção Imprime Nota deve estar Marcada. ",
                        ui::MessageKind::Warning, "Atenção");
        return false;
    }
    return true;
}

double TF_FaturamentoDetalhe::VerificaContabilizaCategoria() {
    return valor("SELECT NVL(CONTABILIZAR, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                 {{"C", categoriaEntrada()}})
        .toDouble();
}

bool TF_FaturamentoDetalhe::ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto) {
    if (vCodPgto != "99") return true;
    bool resultado = true;
    const QString nome = vNomePgto.trimmed();
    if (nome.isEmpty()) {
        ui::showMessage("Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a "
                        "Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!",
                        ui::MessageKind::Warning);
        resultado = false;
    }
    // The length is the description's as typed, blanks included.
    if (vNomePgto.size() < 2) {
        ui::showMessage("Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente de "
                        "\"OUTROS\"! Por favor, verifique!",
                        ui::MessageKind::Warning);
        resultado = false;
    }
    if (nome.toUpper() == "OUTROS" || nome.toUpper() == "OUTRAS") {
        ui::showMessage("Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!",
                        ui::MessageKind::Warning);
        resultado = false;
    }
    return resultado;
}

void TF_FaturamentoDetalhe::inserirObservacoesNota(db::Query& dataSet) {
    if (dataSet.state() != db::DataSetState::Edit) return;
    // Defaults come from the notes of the same company.
    const QVariant empresa = dataSet.findField("CODIGO_EMPRESA") ? dataSet.fieldByName("CODIGO_EMPRESA").value() : QVariant(empresaAtual());
    if (dataSet.fieldByName("OBSERVACOES").isNull())
        dataSet.fieldByName("OBSERVACOES")
            .setValue(valor("SELECT MAX(OBSERVACOES) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}));
    if (dataSet.fieldByName("OBSERVACOES_ADICIONAIS").isNull())
        dataSet.fieldByName("OBSERVACOES_ADICIONAIS")
            .setValue(valor("SELECT MAX(OBSERVACOES_ADICIONAIS) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E",
                            {{"E", empresa}}));
}

// --- Billing panel ----------------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::edtCategoriaEntradaExit() {
    lblDescricaoCategoria->setText({});
    try {
        lblDescricaoCategoria->setText(valor("SELECT DESCRICAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE "
                                             "SEQUENCIAL_CATEGORIA_ENTRADA = :C AND VISIBILIDADE = 'F'",
                                             {{"C", categoriaEntrada()}})
                                           .toString());
    } catch (const std::exception&) {
    }
    if (categoriaEntrada() != 0 && DBLKPgtoSEFAZ->isEnabled() && Q_CodSEFAZ->active()) {
        QString codigo, descricao;
        BuscaPgtoSefazCategoria(categoriaEntrada(), codigo, descricao);
        if (Q_CodSEFAZ->state() == db::DataSetState::Browse) Q_CodSEFAZ->edit();
        Q_CodSEFAZ->fieldByName("COD_SEFAZ").setAsString(codigo);
        Q_CodSEFAZ->fieldByName("DESC_MEIO_PAGAMENTO_SEFAZ").setAsString(descricao);
        DBLKPgtoSEFAZExit();
    }
}

void TF_FaturamentoDetalhe::spbCategoriaEntradaClick() {
    edtCategoriaEntrada->setFocus();
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(
        "select sequencial_categoria_entrada \"Código\", descricao \"Descrição\" from korva_mat.categoria_nota_entrada where "
        "VISIBILIDADE = 'F' and NVL(IMPRIME_NOTA_DEVOLUCAO, 0) = 1",
        1, 2, 3, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    edtCategoriaEntrada->setValue(v.toDouble());
    edtCategoriaEntradaExit();
}

void TF_FaturamentoDetalhe::DBLKPgtoSEFAZExit() {
    dbeDescricaoMeioPagamento->setEnabled(codigoPgtoSefaz() == "99");
}

void TF_FaturamentoDetalhe::B_BonusClick() {
    Q_Funcionario->close();
    Q_Funcionario->paramByName("USUARIO").setAsString(UsuarioBanco());
    Q_Funcionario->open();
    if (Q_Funcionario->isEmpty() || Q_Funcionario->fieldByName("ALTERAR_PROGRAMA_BONUS").asInteger() != 1) {
        ui::showMessage("Funcionário sem permissão para esta Operação!", ui::MessageKind::Error);
        return;
    }
    TF_Bonus bonus(this);
    bonus.showModal();
}
