#include "notes/standalone/calculo_item_avulsa.h"

#include <QDate>
#include <cmath>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

bool monofasico(const QString& cst) {
    return cst == "002" || cst == "015" || cst == "053" || cst == "061";
}

// A rate the formulas divide by (1 - rate) must stay below 100 %: at 100 % or more the share is undefined
// or negative, so the computation is refused and the item keeps its values.
void exigeAliquotaMenorQueCem(double aliquota, const QString& texto) {
    if (aliquota < 100) return;
    ui::showMessage(QString("Atenção! %1 de %2% não pode ser usada: deve ser menor que 100%. Por favor verifique!")
                        .arg(texto, QString::number(aliquota)),
                    ui::MessageKind::Warning);
    throw ui::Abort();
}

}  // namespace

double RedondaValores(double Vr, quint8 Casas) {
    return db::oracleDecimal(Arredonda(Casas, Vr) * std::pow(10.0, Casas) / 100.0);
}

double TCalculoItemAvulsa::f(const char* campo) const { return ItemRow->fieldByName(campo).asFloat(); }
QString TCalculoItemAvulsa::s(const char* campo) const { return ItemRow->fieldByName(campo).asString(); }
bool TCalculoItemAvulsa::nulo(const char* campo) const { return ItemRow->fieldByName(campo).isNull(); }
void TCalculoItemAvulsa::set(const char* campo, const QVariant& valor) { ItemRow->fieldByName(campo).setValue(valor); }
double TCalculoItemAvulsa::h(const char* campo) const {
    return Cabecalho ? Cabecalho->fieldByName(campo).asFloat() : 0.0;
}

bool TCalculoItemAvulsa::produtoSelecionado() const { return ItemRow->fieldByName("TIPO").asString() != "S"; }

int TCalculoItemAvulsa::codigoPaisEmpresa() const { return ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt(); }
QString TCalculoItemAvulsa::moedaNacional() const { return ValorConfiguracao("MOEDA_NACIONAL").toString(); }

double TCalculoItemAvulsa::ArredondaMoeda(double valor) {
    const bool semCentavos = codigoPaisEmpresa() == 5860 && Cabecalho &&
                             Cabecalho->fieldByName("CODIGO_INDICE").asString() == moedaNacional();
    return conexao()
        .scalar("SELECT ROUND(:VALOR,:CASAS) VALOR_ARREDONDADO FROM DUAL", {{"VALOR", valor}, {"CASAS", semCentavos ? 0 : 2}})
        .toDouble();
}

void TCalculoItemAvulsa::dadosEntidade(int& indicador, int& naoContribuinte, int& consumidorFinal) {
    indicador = 9;
    naoContribuinte = 0;
    consumidorFinal = 0;
    if (!Cabecalho) return;
    // The recipient is the note's client or, for a note to a supplier, the supplier (never a final consumer).
    const QString colunas =
        "SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR E.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO_PESSOA IN ('J', 'F') AND (E.RG_INSCRICAO IS NULL OR E.RG_INSCRICAO = 'ISENTO') THEN 2\n"
        "            WHEN E.TIPO_PESSOA IN ('J', 'F') THEN 1 ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, ";
    const db::ResultSet rs = conexao().select(
        colunas + "NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL, 1 ORDEM\n"
                  "  FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                  " WHERE C.CODIGO_CLIENTE = :CLIENTE AND :CLIENTE > 0\n"
                  "UNION ALL\n" +
            colunas + "0, 2\n"
                      "  FROM KORVA_MAT.FORNECEDOR F JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                      " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND :FORNECEDOR > 0\n"
                      " ORDER BY 4",
        {{"CLIENTE", Cabecalho->fieldByName("CODIGO_CLIENTE").asFloat()},
         {"FORNECEDOR", Cabecalho->fieldByName("CODIGO_FORNECEDOR").asFloat()}});
    if (rs.rows.isEmpty()) return;
    indicador = rs.rows[0].value(0).toInt();
    naoContribuinte = rs.rows[0].value(1).toInt();
    consumidorFinal = rs.rows[0].value(2).toInt();
}

// --- Value chain -----------------------------------------------------------------------------------------

void TCalculoItemAvulsa::Valor_Total() {
    const double T = h("TOTAL_PRODUTOS");
    const double pauta = f("VALOR_UNITARIO_PAUTA");
    const double unitario = f("VALOR_UNITARIO");
    const int tipoFrete = int(f("TIPO_FRETE"));
    bool comPauta = pauta != 0;
    if (comPauta && ((V_ImprimeFreteNota == 0 && tipoFrete == 2) || (V_ImprimeFreteNota == 1 && tipoFrete == 1)))
        comPauta = pauta >= unitario;
    if (int(f("MODALIDADE_ICMS")) == 1 && !comPauta) {
        set("MODALIDADE_ICMS", 3);
        pautaParaNao();
    }
    double G = 0, P = 0;
    if (s("CODIGO_UNIDADE_MEDIDA").toUpper() != "KG") {
        G = f("QUANTIDADE") * unitario;
        if (comPauta) P = f("QUANTIDADE") * pauta;
    } else {
        G = Truncar(f("PESO") * unitario);
        if (comPauta) P = Truncar(f("PESO") * pauta);
    }
    set("VALOR_TOTAL", G);
    V_CSTTributacaoMonofasica = monofasico(s("CODIGO_SITUACAO_TRIBUTARIA"));

    double D = 0, DP = 0, percentual = 0;
    if (campoDesconto == "VALOR") {
        D = f("DESCONTO_VALOR");
        DP = D;
        // A value discount on an item without gross value has no percentage (rather than a division error).
        percentual = (D > 0 && G != 0) ? D * 100 / G : 0;
    } else if (campoDesconto == "PERC") {
        percentual = f("DESCONTO_PERCENTUAL");
        if (percentual > 0) {
            D = percentual * G / 100;
            DP = percentual * P / 100;
        }
    }
    set("DESCONTO_PERCENTUAL", percentual);
    set("DESCONTO_VALOR", D);

    const double N = G - D;
    valorTotalProdutosNota = T + N - G;
    if (valorTotalProdutosNota == 0) valorTotalProdutosNota = G;
    const double S = N != 0 ? N * 100 / valorTotalProdutosNota : 0;
    const double A = h("DESPESAS_ACESSORIAS") * S / 100;
    const double I = f("IPI") != 0 ? f("IPI") / 100 * (G + A - D) : f("IPI_VALOR");
    const double Ia = V_SomaIpiBaseCalculoIcms == 1 ? I : 0;
    const bool pdv = Cabecalho && Cabecalho->fieldByName("NOTA_PDV").asString() != "0";
    set("VALOR_TOTAL", pdv ? G : G - D);

    const double reducao = f("REDUCAO_BASE_ICMS");
    const double B = P != 0 ? P - DP + A + Ia : G - D + A + Ia;
    const double R = RedondaValores(reducao * B / 100, 2);
    if (v_nota_complementar == 0) {
        set("BASE_CALCULO_IPI", G + A - D);
        set("IPI_VALOR", I);
        v_base_cheia = G - D + A + Ia;
        if (int(f("BASE_ICMS_MANUAL")) == 0) set("BASE_CALCULO_ICMS", B - R);
        set("VALOR_ICMS_NFE", f("BASE_CALCULO_ICMS") * f("ICMS") / 100);
        if (int(f("BASE_PIS_MANUAL")) == 0) set("BASE_CALCULO_PIS", G - D);
        set("VALOR_PIS_NFE", f("BASE_CALCULO_PIS") * f("ALIQUOTA_PERCENTUAL_PIS") / 100);
        if (int(f("BASE_COFINS_MANUAL")) == 0) set("BASE_CALCULO_COFINS", G - D);
        set("VALOR_COFINS_NFE", f("BASE_CALCULO_COFINS") * f("ALIQUOTA_PERCENTUAL_COFINS") / 100);
        if ((f("BASE_CALCULO_ICMS_UF_DESTINO") > 0 || f("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0) && recomputaDifalBase()) {
            set("BASE_CALCULO_ICMS_UF_DESTINO", v_base_cheia);
            int indicador = 0, naoContribuinte = 0, consumidorFinal = 0;
            dadosEntidade(indicador, naoContribuinte, consumidorFinal);
            if (indicador == 1 && consumidorFinal == 1) {
                if (nulo("PERCENTUAL_COMBATE_POBREZA")) set("PERCENTUAL_COMBATE_POBREZA", 0);
                if (nulo("ALIQ_ICMS_INTERNA_UF_DESTINO")) set("ALIQ_ICMS_INTERNA_UF_DESTINO", 0);
                const double interna = f("ALIQ_ICMS_INTERNA_UF_DESTINO");
                double q = (interna + f("PERCENTUAL_COMBATE_POBREZA")) / 100;
                if (q >= 1 && interna < 100) q = interna / 100;
                exigeAliquotaMenorQueCem(q * 100, "A alíquota interna da UF de destino");
                set("BASE_CALCULO_ICMS_UF_DESTINO", (f("BASE_CALCULO_ICMS_UF_DESTINO") - f("VALOR_ICMS_NFE")) / (1 - q));
            }
        }
        if (f("ICMS_DIFERIDO") > 0) set("VALOR_ICMS_NFE", f("VALOR_ICMS_NFE") * (1 - f("ICMS_DIFERIDO") / 100));
    }

    if (!V_CSTTributacaoMonofasica) {
        const double icms = f("ICMS");
        if (icms != 0) {
            if (!(v_nota_complementar == 1 && G <= 0)) {
                double X = 0;
                if (layoutIVA()) {
                    const double V = G - D + A + I;
                    X = ArredondaMoeda(icms * (V - RedondaValores(reducao * V / 100, 2)) / 100);
                }
                if (int(f("BASE_ICMS_MANUAL")) != 0) {
                    // The tax of a typed base is rounded once, at cents (rounding the product before
                    // dividing by 100 would keep four decimals: 1234.57 x 18 % gave 222.2226).
                    set("VALOR_ICMS_NFE", ArredondaMoeda(f("BASE_CALCULO_ICMS") * icms / 100));
                } else {
                    set("BASE_CALCULO_ICMS", ArredondaMoeda(B - R - X));
                    set("VALOR_ICMS_NFE", ArredondaMoeda(icms * (B - R) / 100));
                }
                if (f("ICMS_DIFERIDO") > 0) set("VALOR_ICMS_NFE", f("VALOR_ICMS_NFE") * (1 - f("ICMS_DIFERIDO") / 100));
                v_base_cheia = B;
            }
        } else {
            set("VALOR_ICMS_NFE", 0);
            if (int(f("BASE_ICMS_MANUAL")) == 0) set("BASE_CALCULO_ICMS", ArredondaMoeda(B - R));
            v_base_cheia = B;
        }
    }
    deduzPisCofins();
    set("DESPESAS_ACESSORIAS", A);
    if (produtoSelecionado() && painelMonofasicoVisivel() && V_CSTTributacaoMonofasica && !nulo("SEQUENCIAL_PRODUTO"))
        CalculaICMSMonofasico();
}

void TCalculoItemAvulsa::LembraDeducoesPisCofins() {
    deducaoPisAnterior = deducaoCofinsAnterior = 0;
    if (v_nota_complementar != 1 || !ItemRow || !ItemRow->active()) return;
    const bool excecao = v_grupo_icms_possui_excecao_base_pis_cofins == 1;
    const bool icmsPis = (excecao ? v_grupo_icms_deduz_icms_base_pis : v_empresa_deduz_icms_pis) == 1;
    const bool icmsCofins = (excecao ? v_grupo_icms_deduz_icms_base_cofins : v_empresa_deduz_icms_cofins) == 1;
    const bool fcpPis = (excecao ? v_grupo_icms_deduz_fecp_base_pis : v_empresa_deduz_fecp_base_pis) == 1;
    const bool fcpCofins = (excecao ? v_grupo_icms_deduz_fecp_base_cofins : v_empresa_deduz_fecp_base_cofins) == 1;
    deducaoPisAnterior = (icmsPis ? f("VALOR_ICMS_NFE") : 0) + (fcpPis ? f("VALOR_COMBATE_POBREZA") : 0);
    deducaoCofinsAnterior = (icmsCofins ? f("VALOR_ICMS_NFE") : 0) + (fcpCofins ? f("VALOR_COMBATE_POBREZA") : 0);
}

void TCalculoItemAvulsa::deduzPisCofins() {
    const bool excecao = v_grupo_icms_possui_excecao_base_pis_cofins == 1;
    const bool icmsPis = (excecao ? v_grupo_icms_deduz_icms_base_pis : v_empresa_deduz_icms_pis) == 1;
    const bool icmsCofins = (excecao ? v_grupo_icms_deduz_icms_base_cofins : v_empresa_deduz_icms_cofins) == 1;
    const bool fcpPis = (excecao ? v_grupo_icms_deduz_fecp_base_pis : v_empresa_deduz_fecp_base_pis) == 1;
    const bool fcpCofins = (excecao ? v_grupo_icms_deduz_fecp_base_cofins : v_empresa_deduz_fecp_base_cofins) == 1;
    const double dPis = (icmsPis ? f("VALOR_ICMS_NFE") : 0) + (fcpPis ? f("VALOR_COMBATE_POBREZA") : 0);
    const double dCof = (icmsCofins ? f("VALOR_ICMS_NFE") : 0) + (fcpCofins ? f("VALOR_COMBATE_POBREZA") : 0);
    struct Base {
        const char *base, *manual, *aliquota, *valor;
        double deducao;
        double* anterior;
    } bases[] = {{"BASE_CALCULO_PIS", "BASE_PIS_MANUAL", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", dPis, &deducaoPisAnterior},
                 {"BASE_CALCULO_COFINS", "BASE_COFINS_MANUAL", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", dCof,
                  &deducaoCofinsAnterior}};
    for (Base& b : bases) {
        if (v_nota_complementar == 1) {
            // The base was not rebuilt: the deduction taken last is given back before the new one is taken.
            if (b.deducao <= 0 && *b.anterior <= 0) continue;
            if (int(f(b.manual)) == 0) set(b.base, f(b.base) + *b.anterior - b.deducao);
            *b.anterior = b.deducao;
        } else {
            if (b.deducao <= 0) continue;
            if (int(f(b.manual)) == 0) set(b.base, f(b.base) - b.deducao);
        }
        set(b.valor, f(b.base) * f(b.aliquota) / 100);
    }
}

void TCalculoItemAvulsa::Valor_Unitario() {
    if (NFE_transferencia_icms == 1) return;
    V_CSTTributacaoMonofasica = monofasico(s("CODIGO_SITUACAO_TRIBUTARIA"));
    const double T = f("VALOR_TOTAL");
    double D = 0, percentual = 0;
    if (campoDesconto == "VALOR") {
        D = f("DESCONTO_VALOR");
        percentual = (D > 0 && T != 0) ? D * 100 / T : 0;
    } else if (campoDesconto == "PERC") {
        percentual = f("DESCONTO_PERCENTUAL");
        if (percentual > 0) D = percentual * T / 100;
    }
    set("DESCONTO_PERCENTUAL", percentual);
    set("DESCONTO_VALOR", D);
    if (valorTotalProdutosNota == 0) valorTotalProdutosNota = T;
    const double S = T != 0 ? T * 100 / valorTotalProdutosNota : 0;
    const double A = h("DESPESAS_ACESSORIAS") * S / 100;
    const double liquido = D + T - A;
    // Every company, the agricultural ones included, takes the unit value from the typed total by the
    // quantity, or by the weight for kilograms.
    if (s("CODIGO_UNIDADE_MEDIDA").toUpper() != "KG") {
        if (f("QUANTIDADE") != 0) set("VALOR_UNITARIO", liquido / f("QUANTIDADE"));
    } else if (f("PESO") != 0) {
        set("VALOR_UNITARIO", Truncar(liquido / f("PESO")));
    }
    if (f("IPI") != 0) set("IPI_VALOR", liquido * f("IPI") / 100);
    set("DESPESAS_ACESSORIAS", A);
    CalculaISS();
    if (f("BASE_CALCULO_ICMS_UF_DESTINO") > 0 && recomputaDifalBase()) {
        set("BASE_CALCULO_ICMS_UF_DESTINO", v_base_cheia);
        if (f("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0 && f("VALOR_ICMS_INTER_UF_DESTINO") > 0) CalculaDifal();
    }
    if (produtoSelecionado() && painelMonofasicoVisivel() && V_CSTTributacaoMonofasica && !nulo("SEQUENCIAL_PRODUTO"))
        CalculaICMSMonofasico();
}

void TCalculoItemAvulsa::CalculaISS() {
    if (nota_servico_eletronica != 1) return;
    set("BASE_CALCULO_ISS", f("VALOR_TOTAL"));
    set("VALOR_ISS", f("ISS") > 0 ? f("ISS") / 100 * f("VALOR_TOTAL") : 0.0);
}

// --- Desoneration --------------------------------------------------------------------------------------

void TCalculoItemAvulsa::CalculaValorDesoneracao() {
    const db::ResultSet rs = conexao().select(
        "SELECT SUFRAMA, DATA_VALIDADE_SUFRAMA, NVL(ORGAO_PUBLICO, 0) FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
        {{"C", h("CODIGO_CLIENTE")}});
    const QVector<QVariant> cli = rs.rows.value(0);
    const QString suframa = cli.value(0).toString().trimmed();
    const QVariant validade = cli.value(1);
    const QDate saida = Cabecalho ? Cabecalho->fieldByName("DATA_SAIDA").asDateTime().date() : QDate();
    QDate validaAte;
    if (validade.typeId() == QMetaType::QDateTime)
        validaAte = validade.toDateTime().date();
    else if (validade.typeId() == QMetaType::QDate)
        validaAte = validade.toDate();
    else if (!validade.isNull())
        validaAte = db::fromJulian(validade.toDouble()).date();
    const bool suframaValida = !suframa.isEmpty() && (!validaAte.isValid() || !saida.isValid() || saida <= validaAte) &&
                               v_operacao != "B";
    const bool simples = suframaValida || cli.value(2).toInt() == 1 || V_PossuiResolucaoSefaz_33 == 0;
    if (!simples) {
        CalculaDesoneracaoResolucao33();
        return;
    }
    const double aliquota = f("ALIQUOTA_DESONERACAO");
    exigeAliquotaMenorQueCem(aliquota, "A alíquota de desoneração");
    if (desoneracaoPrincipalEditavel() && f("VALOR_TOTAL") > 0)
        set("VALOR_DESONERACAO", RedondaValores(aliquota * f("VALOR_TOTAL") / 100, 2));
    else if (desoneracaoComplementoEditavel())
        set("VALOR_DESONERACAO", RedondaValores(aliquota * f("BASE_CALCULO_ICMS") / 100, 2));
}

double TCalculoItemAvulsa::ValorOperacaoDesoneracao() {
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(C.NOTA_COMPLEMENTO, 0), NVL(NS.SEQUENCIAL_PDV, NS.SEQUENCIAL_PONTO_VENDA), NS.ID_CUPOM\n"
        "  FROM KORVA_MAT.NOTA_SAIDA NS LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C\n"
        "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :N",
        {{"N", h("SEQUENCIAL_NOTA_SAIDA")}});
    if (rs.rows.isEmpty()) return 0;
    const QVector<QVariant>& r = rs.rows[0];
    if (r.value(0).toInt() == 1) return f("VALOR_TOTAL");
    if (!r.value(1).isNull() && r.value(2).isNull() && f("DESCONTO_VALOR") == 0) return f("VALOR_TOTAL");
    return s("CODIGO_UNIDADE_MEDIDA").toUpper() == "KG" ? f("PESO") * f("VALOR_UNITARIO")
                                                         : f("QUANTIDADE") * f("VALOR_UNITARIO");
}

bool TCalculoItemAvulsa::EmpresaPossuiBeneficioICMS(const QString& cst, double empresa) {
    return conexao()
               .scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA_BENEFICIO_ICMS WHERE CODIGO_EMPRESA = :E\n"
                       "   AND CODIGO_SITUACAO_TRIBUTARIA = :CST",
                       {{"E", empresa}, {"CST", cst}})
               .toInt() > 0;
}

void TCalculoItemAvulsa::CalculaDesoneracaoResolucao33() {
    const double B = ValorOperacaoDesoneracao();
    if (f("VALOR_TOTAL") <= 0) return;
    const double aliquota = f("ALIQUOTA_DESONERACAO");
    const double a = aliquota / 100;
    const double r = f("REDUCAO_BASE_ICMS") / 100;
    const bool aplica = V_exige_beneficio_fiscal_icms == 1 && aliquota > 0 &&
                        EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, h("CODIGO_EMPRESA"));
    if (aplica && V_PossuiResolucaoSefaz_33 != 1) return;
    if (aplica) exigeAliquotaMenorQueCem(aliquota, "A alíquota de desoneração");
    auto limpa = [this] {
        if (f("VALOR_DESONERACAO") > 0) {
            set("VALOR_DESONERACAO", 0);
            set("MOTIVO_DESONERACAO_ICMS", QVariant());
            set("COD_AJUSTE_ICMS_DESONERADO", QVariant());
        }
    };
    auto marca = [this](double valor) {
        set("VALOR_DESONERACAO", valor);
        if (valor > 0) {
            set("MOTIVO_DESONERACAO_ICMS", 9);
            set("COD_AJUSTE_ICMS_DESONERADO",
                V_CodigoAjusteIcmsDesonerado.isEmpty() ? QVariant() : QVariant(V_CodigoAjusteIcmsDesonerado));
        }
    };
    if (!aplica) {
        limpa();
        return;
    }
    if (V_CodigoTipoTributacao == 2) {
        marca(B / (1 - a) * a);
    } else if (V_CodigoTipoTributacao == 1 && V_Diferimento == 0 && V_CodigoTipoReducao > 0) {
        if (a > 0 && r > 0)
            marca(B * (1 - a * (1 - r)) / (1 - a) - B);
        else
            limpa();
    } else if (V_CodigoTipoTributacao == 1) {
        if (a > 0 && V_Diferimento == 1)
            marca(B / (1 - a) * a);
        else
            limpa();
    } else {
        marca(B / (1 - a) * a);
    }
}

// --- Monophasic fuel ICMS --------------------------------------------------------------------------------

void TCalculoItemAvulsa::CarregaTributacaoMonofasica() {
    V_AliquotaAdRemICMSRetidoAnteriormente = V_AliquotaReducaoAdRemICMS = V_AliquotaICMSDiferido = 0;
    V_AliquotaAdRemICMS = V_IndiceMistura = V_AliquotaDestino = 0;
    V_MotivoReducaoAdRem = 9;
    const QString cst = s("CODIGO_SITUACAO_TRIBUTARIA");
    const QString S = cst.right(2);
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(I.ADREMICMSRET, 0), NVL(I.REDUCAO, 0), I.ALIQUOTA, NVL(I.MOTREDADREM, 9), NVL(I.ICMS_DIFERIDO, 0),\n"
        "       NVL(I.ALIQUOTA_DESTINO, 0), NVL(P.INDICE_MISTURA, 0), P.CODIGO_PRODUTO_ANP\n"
        "  FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P, KORVA_VEN.PRODUTO PR\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "   AND PR.CODIGO_PRODUTO = :PRODUTO AND I.DESTINO = :REGIAO AND I.CODIGO_SITUACAO_TRIBUTARIA = :CST\n"
        "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        {{"PRODUTO", s("CODIGO_PRODUTO")},
         {"REGIAO", RegiaoUFCliente(h("CODIGO_CLIENTE"))},
         {"CST", cst},
         {"CATEGORIA", h("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    QVariant anp;
    if (!rs.rows.isEmpty()) {
        const QVector<QVariant>& r = rs.rows[0];
        V_AliquotaAdRemICMSRetidoAnteriormente = r.value(0).toDouble();
        V_AliquotaReducaoAdRemICMS = r.value(1).toDouble();
        V_AliquotaAdRemICMS = r.value(2).toDouble();
        V_MotivoReducaoAdRem = r.value(3).toInt();
        V_AliquotaICMSDiferido = r.value(4).toDouble();
        V_AliquotaDestino = r.value(5).toDouble();
        V_IndiceMistura = r.value(6).toDouble();
        anp = r.value(7);
    }
    mostraPainelMonofasico(ProdutoTributacaoMonofasica("P", f("SEQUENCIAL_PRODUTO")) == 1);
    auto zera = [this](std::initializer_list<const char*> campos) {
        for (const char* c : campos) set(c, 0);
    };
    if (!CSTMonofasico(cst)) {
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        set("MOTREDADREM", 9);
    } else if (S == "02") {
        set("ICMS", V_AliquotaAdRemICMS);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        set("MOTREDADREM", 9);
    } else if (S == "15") {
        set("ICMS", Arredonda(4, V_AliquotaAdRemICMS * (1 - V_AliquotaReducaoAdRemICMS / 100)));
        set("ADREMICMSRETEN", Arredonda(4, V_AliquotaAdRemICMS));
        set("REDUCAO_BASE_ICMS", V_AliquotaReducaoAdRemICMS);
        set("MOTREDADREM", V_MotivoReducaoAdRem);
        set("PERCENTUAL_INDICE_MISTURA", V_IndiceMistura);
        set("PERCENTUAL_DESTINO", V_AliquotaDestino);
        set("CODIGO_PRODUTO_ANP", anp);
        zera({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (S == "53") {
        set("ICMS", V_AliquotaAdRemICMS);
        set("REDUCAO_BASE_ICMS", V_AliquotaReducaoAdRemICMS);
        set("ICMS_DIFERIDO", V_AliquotaICMSDiferido);
        set("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    } else if (S == "61") {
        set("ICMS", 0);
        set("ADREMICMSRET", V_AliquotaAdRemICMSRetidoAnteriormente);
        set("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    }
}

double TCalculoItemAvulsa::QuantidadeUnidadeTributavel(double sequencialProduto) {
    const QString U = UnidadeTributavelProduto(sequencialProduto).trimmed().toUpper();
    const QString I = s("CODIGO_UNIDADE_MEDIDA").trimmed().toUpper();
    const double q = f("QUANTIDADE");
    if (U == "TON" && I == "KG") return q > 0 ? q / 1000 : 0;
    if (U == "G" && I == "KG") return q > 0 ? q * 1000 : 0;
    if (U == "KG" && I == "MC") {
        // No conversion from cubic metres to kilograms is known: the quantity is 0, and the user is told so
        // rather than left with a monophasic ICMS of 0 unexplained.
        ui::showMessage("Atenção! A unidade tributável do produto (KG) não tem conversão da unidade do item (MC): "
                        "o ICMS monofásico fica com quantidade 0. Por favor verifique o cadastro do produto!",
                        ui::MessageKind::Warning);
        return 0;
    }
    // The same unit, or units without a conversion: the quantity is already in the tributable unit.
    return q;
}

void TCalculoItemAvulsa::CalculaICMSMonofasico() {
    const QString cst = s("CODIGO_SITUACAO_TRIBUTARIA");
    if (!CSTMonofasico(cst) || (nulo("SEQUENCIAL_PRODUTO") && s("CODIGO_PRODUTO").trimmed().isEmpty())) return;
    const QString S = cst.right(2);
    mostraPainelMonofasico(ProdutoTributacaoMonofasica("P", f("SEQUENCIAL_PRODUTO")) == 1);
    const double Q = QuantidadeUnidadeTributavel(f("SEQUENCIAL_PRODUTO"));
    const bool manual = int(f("BASE_ICMS_MANUAL")) == 1;
    auto rv = [](double v) { return RedondaValores(v, 2); };
    if (S == "02") {
        if (!manual) set("BASE_CALCULO_ICMS", rv(Q));
        set("VALOR_ICMS_NFE", rv(f("ICMS") * f("BASE_CALCULO_ICMS")));
    } else if (S == "15") {
        const double m = f("PERCENTUAL_INDICE_MISTURA") / 100;
        if (!manual) set("BASE_CALCULO_ICMS", rv(Q - Q * m));
        set("VALOR_ICMS_NFE", rv(f("ICMS") * f("BASE_CALCULO_ICMS")));
        set("QBCMONORETEN", m < 1 ? rv(f("BASE_CALCULO_ICMS") / (1 - m) * m) : 0.0);
        set("VICMSMONORETEN", rv(f("ADREMICMSRETEN") * f("QBCMONORETEN")));
        const double destino = f("PERCENTUAL_DESTINO");
        const qint64 anp = qint64(f("CODIGO_PRODUTO_ANP"));
        if (destino > 0 && (anp == 420102004 || anp == 420102005 || anp == 420105001))
            set("VICMSMONORETEN", rv(destino > 2 ? f("VICMSMONORETEN") * destino / 100 : f("VICMSMONORETEN") * destino));
    } else if (S == "53") {
        if (!manual) set("BASE_CALCULO_ICMS", rv(Q));
        set("VICMSMONOOP", rv(f("ICMS") * f("BASE_CALCULO_ICMS")));
        set("VICMSMONODIF", f("ICMS_DIFERIDO") > 0 ? rv(f("ICMS_DIFERIDO") / 100 * f("VICMSMONOOP")) : 0.0);
        set("VALOR_ICMS_NFE", rv(f("VICMSMONOOP") - f("VICMSMONODIF")));
    } else if (S == "61") {
        set("BASE_CALCULO_ICMS", 0);
        set("VALOR_ICMS_NFE", 0);
        set("QBCMONORET", rv(Q));
        set("VICMSMONORET", rv(f("ADREMICMSRET") * f("QBCMONORET")));
    }
}

// --- DIFAL --------------------------------------------------------------------------------------------

QString TCalculoItemAvulsa::FormaDifalConsumidorFinal() {
    const QVariant forma = conexao().scalar(
        "SELECT MAX(NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N')) FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_PRODUTO = :PRODUTO\n"
        "   AND I.DESTINO = :REGIAO AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        {{"PRODUTO", s("CODIGO_PRODUTO")},
         {"REGIAO", RegiaoUFCliente(h("CODIGO_CLIENTE"))},
         {"CATEGORIA", h("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    return forma.isNull() ? QString("N") : forma.toString();
}

void TCalculoItemAvulsa::CalculaDifal() {
    int indicador = 0, naoContribuinte = 0, consumidorFinal = 0;
    dadosEntidade(indicador, naoContribuinte, consumidorFinal);
    QString F = FormaDifalConsumidorFinal();
    if (nulo("PERCENTUAL_ICMS_INTER_PART") || f("PERCENTUAL_ICMS_INTER_PART") <= 0) set("PERCENTUAL_ICMS_INTER_PART", 100);
    const double interna = f("ALIQ_ICMS_INTERNA_UF_DESTINO");
    if (interna <= 0 || f("ICMS") <= 0) {
        set("VALOR_ICMS_INTER_UF_REM", 0);
        set("VALOR_ICMS_INTER_UF_DESTINO", 0);
        set("VALOR_COMBATE_POBREZA", 0);
        set("FORMA_CALCULO_DIFAL", "N");
        return;
    }
    if (nulo("PERCENTUAL_COMBATE_POBREZA") || f("PERCENTUAL_COMBATE_POBREZA") <= 0) set("PERCENTUAL_COMBATE_POBREZA", 0);
    set("ALIQUOTA_ICMS_INTER", f("ICMS"));
    const double partilha = f("PERCENTUAL_ICMS_INTER_PART");
    const double fcp = f("PERCENTUAL_COMBATE_POBREZA");
    const double reducao = f("ALIQ_INT_REDUCAO_DEST_DIFAL");
    auto rv = [](double v) { return RedondaValores(v, 2); };
    auto r2 = [](double v) { return Arredonda(2, v); };
    enum { Nenhum, Unica, Dupla } metodo = Nenhum;
    if (naoContribuinte == 1)
        metodo = Unica;
    else if (F == "U" && indicador == 1 && consumidorFinal == 1)
        metodo = Unica;
    else if (F == "D" && indicador == 1 && consumidorFinal == 1)
        metodo = Dupla;
    if (metodo == Unica) {
        F = "U";
        double b = f("BASE_CALCULO_ICMS");
        set("BASE_CALCULO_ICMS_UF_DESTINO", b);
        if (reducao > 0) {
            b = Arredonda(2, b - reducao * b / 100);
            set("BASE_CALCULO_ICMS_UF_DESTINO", b);
        }
        const double d = r2(interna / 100 * b) - f("VALOR_ICMS_NFE");
        set("VALOR_ICMS_INTER_UF_DESTINO", r2(partilha / 100 * d));
        set("VALOR_ICMS_INTER_UF_REM", r2((100 - partilha) / 100 * d));
        set("VALOR_COMBATE_POBREZA", fcp > 0 ? r2(f("BASE_CALCULO_ICMS_UF_DESTINO") * fcp / 100) : 0.0);
    } else if (metodo == Dupla) {
        double t = (interna + fcp) / 100;
        if (t >= 1 && interna < 100) t = interna / 100;
        exigeAliquotaMenorQueCem(t * 100, "A alíquota interna da UF de destino");
        const double total = f("VALOR_TOTAL");
        double b = rv(total - f("VALOR_ICMS_NFE"));
        if (reducao > 0) {
            b = rv(b - reducao * b / 100);
            set("BASE_CALCULO_ICMS_UF_DESTINO", b);
        }
        b = rv(b / (1 - t));
        set("BASE_CALCULO_ICMS_UF_DESTINO", b);
        const double d = rv(b * t) - rv(f("ALIQUOTA_ICMS_INTER") * total / 100);
        set("VALOR_COMBATE_POBREZA", fcp > 0 ? rv(total * fcp / 100) : 0.0);
        const double destino = rv(partilha * (d - f("VALOR_COMBATE_POBREZA")) / 100);
        set("VALOR_ICMS_INTER_UF_DESTINO", destino);
        set("VALOR_ICMS_INTER_UF_REM", rv(d - f("VALOR_COMBATE_POBREZA") - destino));
    } else {
        for (const char* c : {"BASE_CALCULO_ICMS_UF_DESTINO", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
                              "VALOR_COMBATE_POBREZA"})
            set(c, 0);
        if (F == "N" || F.isEmpty())
            ui::showMessage("Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não "
                            "calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!",
                            ui::MessageKind::Information);
        F = "N";
    }
    if (f("VALOR_ICMS_INTER_UF_DESTINO") == 0) F = "N";
    set("FORMA_CALCULO_DIFAL", F);
}
