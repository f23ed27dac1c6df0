#pragma once
// The price-list data of lot 9501 (order 9501) from a property in GO: 10 heads of species 9501 (3,000 kg at
// 300.00 per arroba) and 5 of species 9502 (1,200 kg at 280.00); price list in GO 5,000.00 and 4,000.00 per
// head; the order's producer notes (of rancher 9501) at 12 % ICMS.
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>

namespace pauta_test {

using Executa = std::function<void(const QString&, std::initializer_list<std::pair<QString, QVariant>>)>;

inline void insereLotePauta(const Executa& exec) {
    exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('GO', 'GOIAS', 'CO')", {});
    exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, NOME, UF) VALUES (9501, 'RIO VERDE', 'GO')", {});
    exec("INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('75901-000', 9501)", {});
    exec(
        "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (9501, "
        "'FAZENDA GO', '75901-000')",
        {});
    exec(
        "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
        "ID_PROPRIEDADE_RURAL, ID_ENTIDADE, "
        "ALIQUOTA_ICMS) VALUES (9501, 9501, 9501, 9501, 12)",
        {});
    exec(
        "INSERT INTO KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, "
        "ID_NOTA_FISCAL_PRODUTOR) VALUES (9501, 9501)",
        {});
    for (const auto& [id, valor] : {std::pair{9501, 5000}, std::pair{9502, 4000}}) {
        exec("INSERT INTO KORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (:I, :D)",
             {{"I", id}, {"D", id == 9501 ? "BOI" : "VACA"}});
        exec(
            "INSERT INTO KORVA_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, UF, ID_ESPECIE_GADO, VALOR) "
            "VALUES (:I, 'GO', :I, :V)",
            {{"I", id}, {"V", valor}});
    }
    const auto linha = [&](int i, int especie, double q, double peso, double valor) {
        exec(
            "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
            "ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, "
            "QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (:I, 9501, "
            ":E, :E, :Q, :Q, "
            ":P, :P, :V, 'M')",
            {{"I", 9500 + i}, {"E", especie}, {"Q", q}, {"P", peso}, {"V", valor}});
    };
    linha(1, 9501, 10, 3000, 300);
    linha(2, 9502, 5, 1200, 280);
}

}  // namespace pauta_test
