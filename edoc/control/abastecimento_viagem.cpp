/*
 * Prints the fuelling orders of trips, one order to each half A4 page. The constructor gives the
 * query its SQL and lays out the report once; abrir then runs the query and tells whether there is
 * anything to print, and gerar turns the rows into a document. The orders are chosen through the
 * CT-e numbers held in KORVA.CLAUSULA_IN under key 5, so these must be in place before abrir.
 * While the report runs, two hooks load the logo and show or hide the cutting line.
 */
#include "edoc/control/abastecimento_viagem.h"

#include "framework/korva.h"

namespace {

// The CT-e of the fuelling order's trip `A`, as `c`: through the trip order the CT-e points at, or a trip
// order naming the CT-e.
QString cteDaViagem(const QString& c, const QString& vp) {
    // The text goes after FROM and ends inside its WHERE, so a caller can add further AND
    // conditions. It refers to the outer query's alias A, and the two aliases passed in keep its
    // two uses in one statement apart.
    return QString("KORVA_FIS.CTE %1 JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO %2\n"
                   "                    ON (%2.ID_CTE_VIAGEM_PEDIDO = %1.ID_CTE_VIAGEM_PEDIDO OR %2.ID_CTE = %1.ID_CTE)\n"
                   "                 WHERE %2.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM")
        .arg(c, vp);
}

// Cancelled orders and those already tied to an entry note are left out. The CT-e test is an
// EXISTS, so an order whose trip has several chosen CT-es still comes out once, and the LEFT JOINs
// keep an order that lacks a driver, manager or vehicle. ROW_NUMBER and the final ORDER BY use the
// same key: PAG_PAR_IMPAR runs 1, 0, 1, 0 in printing order. Litres of 150.5 read "150,5 LITROS",
// unless the order is to fill the tank, when the figure is ignored.
QString sqlAbastecimento() {
    return QString(
        "SELECT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.ID_CTE_VIAGEM,\n"
        "       MOD(ROW_NUMBER() OVER (ORDER BY A.ID_CTE_VIAGEM_ABASTECIMENTO), 2) PAG_PAR_IMPAR,\n"
        "       TO_CHAR(SYSDATE, 'DD/MM/YYYY') DATA_ATUAL,\n"
        "       NVL(EM.RAZAO_SOCIAL, EM.NOME) EMITENTE_NOME,\n"
        "       EM.ENDERECO || CASE WHEN TRIM(EM.NUMERO) IS NOT NULL THEN ', ' || TRIM(EM.NUMERO) END || ', ' ||\n"
        "       EM.BAIRRO || ', ' || EM.CIDADE || ' - ' || EM.UF || '.' EMITENTE_ENDERECO,\n"
        "       'CNPJ: ' || KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(NVL(EM.CPF_CNPJ, EM.CGC))) || ' Insc. Estadual: ' ||\n"
        "       KORVA.FORMATA_RG_INSCRICAO(KORVA.SO_NUMERO(EM.INSCRICAO_ESTADUAL)) EMITENTE_DOCUMENTOS,\n"
        "       'Fone: ' || EM.TELEFONE EMITENTE_FONE,\n"
        "       NVL(PO.RAZAO_SOCIAL, PO.NOME) POSTO, PO.CIDADE || ' - ' || PO.UF LOCAL_POSTO,\n"
        "       EQ.PLACA, MA.DESCRICAO COMBUSTIVEL,\n"
        "       CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE'\n"
        "            ELSE REPLACE(TO_CHAR(A.LITROS), '.', ',') || ' LITROS' END QUANTIDADE,\n"
        "       NVL(MO.NOME, FM.NOME) MOTORISTA_NOME,\n"
        "       KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(NVL(MO.CPF, EMO.CPF_CNPJ))) MOTORISTA_CPF,\n"
        "       'Motorista: ' || NVL(MO.NOME, FM.NOME) ASSINATURA_MOTORISTA,\n"
        "       'CPF: ' || KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(NVL(MO.CPF, EMO.CPF_CNPJ))) ASSINATURA_CPF,\n"
        "       GE.NOME GERENTE_NOME\n"
        "  FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
        "  JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = V.ID_ENTIDADE_EMITENTE\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE PO ON PO.CODIGO_ENTIDADE = A.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.ID_EQUIPAMENTO = V.CODIGO_VEICULO\n"
        "  LEFT JOIN KORVA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = EQ.CODIGO_MATERIAL_COMBUSTIVEL\n"
        // The trip's first driver: the first driver named on its CT-e.
        "  LEFT JOIN KORVA_FIS.CTE_MOTORISTA MO\n"
        "    ON MO.ID_CTE_MOTORISTA = (SELECT MIN(M.ID_CTE_MOTORISTA) FROM KORVA_FIS.CTE_MOTORISTA M\n"
        "                               WHERE M.ID_CTE IN (SELECT C2.ID_CTE FROM %1))\n"
        "  LEFT JOIN KORVA_RH.FUNCIONARIO FM ON FM.ID_FUNCIONARIO = MO.ID_FUNCIONARIO\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE EMO ON EMO.ID_ENTIDADE = FM.ID_ENTIDADE\n"
        "  LEFT JOIN KORVA_RH.FUNCIONARIO GE ON GE.ID_FUNCIONARIO = A.ID_FUNCIONARIO_GERENTE\n"
        " WHERE NVL(A.CANCELADO, 0) = 0\n"
        "   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
        "   AND EXISTS (SELECT 1 FROM %2\n"
        "                   AND C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)\n"
        "                   AND NVL(C.CATEGORIA_MANUAL, 0) = 0)\n"
        " ORDER BY A.ID_CTE_VIAGEM_ABASTECIMENTO")
        .arg(cteDaViagem("C2", "VP2"), cteDaViagem("C", "VP"));
}

}  // namespace

TAbastecimentoViagem::TAbastecimentoViagem()
    : ppDBViagemAbastecimento(&Q_CTE_Viagem_Abastecimento, "ppDBViagemAbastecimento"),
      ppRViagemAbastecimento("ppRViagemAbastecimento") {
    Q_CTE_Viagem_Abastecimento.setSql(sqlAbastecimento());
    montarRelatorio();
}

// Closing first makes a repeated call read the orders again, for the CT-e list as it stands then.
// False means that no order qualified.
bool TAbastecimentoViagem::abrir() {
    Q_CTE_Viagem_Abastecimento.close();
    Q_CTE_Viagem_Abastecimento.open();
    return !Q_CTE_Viagem_Abastecimento.isEmpty();
}

report::Document TAbastecimentoViagem::gerar() {
    // Cleared before run, whose hook sets it, so that each document fetches the logo once.
    logotipoCarregado_ = false;
    report::Document documento = ppRViagemAbastecimento.run();
    documento.title = "Abastecimento Viagem";
    return documento;
}

void TAbastecimentoViagem::ppRViagemAbastecimentoBeforePrint() {
    report::Element& logo = ppRViagemAbastecimento.element("ppImage1");
    if (!logo.visible || logotipoCarregado_) return;
    // Set before the attempt, so a logo that is missing or fails to load is not tried again for
    // every order of the same run.
    logotipoCarregado_ = true;
    try {
        if (const std::optional<QImage> imagem = LogotipoEmpresa()) logo.image = *imagem;
    } catch (const std::exception&) {
        // An unreadable logo leaves the heading without it.
    }
}

// With three orders the column gives 1, 0, 1: the line shows on the first and third, the upper
// halves, and is hidden on the second.
void TAbastecimentoViagem::ppDetailBand12BeforePrint() {
    ppRViagemAbastecimento.element("ppLinhaDivisoria").visible =
        ppRViagemAbastecimento.value("PAG_PAR_IMPAR").toInt() == 1;
}

void TAbastecimentoViagem::montarRelatorio() {
    report::BandReport& r = ppRViagemAbastecimento;
    r.page.paper = report::PaperSize::halfA4();
    r.pipeline = &ppDBViagemAbastecimento;
    r.printIfEmpty = false;
    r.documentTitle = "Abastecimento Viagem";
    // The hooks capture this and the report keeps a pointer to the pipeline member, so the object
    // must stay at the same address while the report is in use.
    r.beforePrint = [this](report::BandReport&) { ppRViagemAbastecimentoBeforePrint(); };
    // The detail band fills the page: every order is a page of its own.
    report::Band& d = r.detail();
    // Positions and sizes below are in millimetres within the margins. Widths written as largura
    // minus the left position end exactly at the right margin.
    d.height = r.page.pageHeightMm() - r.page.margins.top - r.page.margins.bottom;
    d.beforePrint = [this](report::Band&) { ppDetailBand12BeforePrint(); };
    const double largura = r.page.pageWidthMm() - r.page.margins.left - r.page.margins.right;

    // Returns the element it was given, so the call can wrap an add and still be chained or kept.
    auto negrito = [](report::Element& e, double tamanho) -> report::Element& {
        e.font.bold = true;
        e.font.sizePt = tamanho;
        return e;
    };
    d.addImage("ppImage1", 0, 0, 35, 18);
    negrito(d.addDBText("dbEmitenteNome", 38, 0, 110, 5, "EMITENTE_NOME"), 11);
    d.addDBText("dbEmitenteEndereco", 38, 5.5, 110, 4, "EMITENTE_ENDERECO").font.sizePt = 8;
    d.addDBText("dbEmitenteDocumentos", 38, 9.5, 110, 4, "EMITENTE_DOCUMENTOS").font.sizePt = 8;
    d.addDBText("dbEmitenteFone", 38, 13.5, 110, 4, "EMITENTE_FONE").font.sizePt = 8;
    negrito(d.addLabel("lblNumero", 152, 0, 10, 6, "Nº"), 12);
    negrito(d.addDBText("dbNumero", 162, 0, largura - 162, 6, "ID_CTE_VIAGEM_ABASTECIMENTO", "#00000"), 12);
    negrito(d.addLabel("lblData", 152, 8, 14, 5, "DATA:"), 9);
    d.addDBText("dbData", 166, 8, largura - 166, 5, "DATA_ATUAL");
    report::Element& titulo = negrito(d.addLabel("lblTitulo", 0, 23, largura, 8, "ORDEM DE ABASTECIMENTO"), 14);
    titulo.align = report::Align::Center;
    d.addLine("ppLinhaTitulo", 0, 32.5, largura);

    // Caption and value pairs, one line of the order each.
    auto par = [&](const QString& nome, double x, double y, double larguraRotulo, const QString& rotulo,
                   double larguraValor, const QString& campo) {
        // The value starts where its caption ends: "Local" has its caption from 130 to 146 and its
        // value from 146 to the right margin. The elements are named lblLocal and dbLocal.
        negrito(d.addLabel("lbl" + nome, x, y, larguraRotulo, 5, rotulo), 9);
        d.addDBText("db" + nome, x + larguraRotulo, y, larguraValor, 5, campo).font.sizePt = 9;
    };
    par("Posto", 0, 38, 26, "POSTO:", 102, "POSTO");
    par("Local", 130, 38, 16, "LOCAL:", largura - 146, "LOCAL_POSTO");
    par("Placas", 0, 46, 26, "PLACAS:", 102, "PLACA");
    par("Motorista", 0, 54, 26, "MOTORISTA:", 102, "MOTORISTA_NOME");
    par("Cpf", 130, 54, 16, "CPF:", largura - 146, "MOTORISTA_CPF");
    par("Quantidade", 0, 62, 26, "QUANTIDADE:", 72, "QUANTIDADE");
    par("Combustivel", 100, 62, 26, "COMBUSTÍVEL:", largura - 126, "COMBUSTIVEL");
    negrito(d.addLabel("lblObservacao", 0, 70, 26, 5, "Observação:"), 9);
    // No field feeds the observation; the two lines stay blank.
    d.addLine("ppLinhaObservacao1", 26, 75, largura - 26);
    d.addLine("ppLinhaObservacao2", 0, 83, largura);

    // The three signatures: the driver (with his CPF), the emitter and the manager.
    const double larguraAssinatura = 60, passo = (largura - larguraAssinatura) / 2;
    const double yAssinatura = 112;
    struct Assinatura {
        const char* nome;
        const char* campo;
    };
    // The fields must match column aliases of the query. The driver has to stay first, because the
    // CPF below is placed under the leftmost signature.
    const Assinatura assinaturas[] = {{"Motorista", "ASSINATURA_MOTORISTA"}, {"Emitente", "EMITENTE_NOME"},
                                      {"Gerente", "GERENTE_NOME"}};
    for (int i = 0; i < 3; ++i) {
        // The first signature touches the left margin, the last the right one, and the second is
        // centred: a width of 190 would give 0, 65 and 130.
        const double x = i * passo;
        d.addLine(QString("ppLinhaAssinatura%1").arg(assinaturas[i].nome), x, yAssinatura, larguraAssinatura);
        report::Element& e = d.addDBText(QString("dbAssinatura%1").arg(assinaturas[i].nome), x, yAssinatura + 1,
                                         larguraAssinatura, 4, assinaturas[i].campo);
        e.font.sizePt = 8;
        e.align = report::Align::Center;
    }
    // Starts where the 4 mm name, set 1 mm below the line, ends.
    report::Element& cpf = d.addDBText("dbAssinaturaCpf", 0, yAssinatura + 5, larguraAssinatura, 4, "ASSINATURA_CPF");
    cpf.font.sizePt = 8;
    cpf.align = report::Align::Center;

    // Where the sheet is cut: at the foot of the order printed on the sheet's upper half.
    report::Element& divisoria = d.addLine("ppLinhaDivisoria", 0, d.height - 0.5, largura);
    // ppDetailBand12BeforePrint finds this line by its name, so the two must change together.
    divisoria.penColor = Qt::gray;
}
