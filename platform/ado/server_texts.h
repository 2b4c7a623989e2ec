#pragma once
// SQL Server's messages as its Spanish edition words them, for what the
// embedded engine refuses in the server's place (its write checks and its
// functions). %1, %2 ... are what the server fills in. The error table
// (ado_errors.cpp) knows each message by these words and gives it the
// server's numbers.

namespace ado::servertext {

// 8152
inline constexpr char kTruncated[] = "Los datos de cadena o binarios se truncarían.";
// 515: column, database, table, INSERT or UPDATE
inline constexpr char kNullRefused[] =
    "No se puede insertar el valor NULL en la columna '%1', tabla '%2.dbo.%3'; la columna no "
    "admite valores NULL. Error de %4.";
// 245: the text, the type
inline constexpr char kNotAnInteger[] =
    "Error de conversión al convertir el valor varchar '%1' al tipo de datos %2.";
// 8114: the type
inline constexpr char kNotANumber[] = "Error al convertir el tipo de datos varchar a %1.";
// 235: the type
inline constexpr char kNotMoney[] =
    "No se puede convertir un valor char a %1. El valor char tiene una sintaxis incorrecta.";
// 220: an int constant beyond tinyint or smallint
inline constexpr char kValueOverflow[] =
    "Error de desbordamiento aritmético para el tipo de datos %1, valor = %2.";
// 8115: what is converted ("expression", "int", "numeric"), the type
inline constexpr char kOverflow[] =
    "Error de desbordamiento aritmético al convertir %1 al tipo de datos %2.";
// 241
inline constexpr char kNotADate[] =
    "Error de conversión al convertir la fecha y/u hora a partir de una cadena de caracteres.";
// 242: the type
inline constexpr char kDateOutOfRange[] =
    "La conversión del tipo de datos varchar en %1 produjo un valor fuera de intervalo.";
// 244: the text, INT1 or INT2
inline constexpr char kSmallIntegerText[] = "La conversión del valor varchar '%1' ha desbordado "
                                            "una columna %2. Utilice una columna de enteros mayor.";
// 248: the text
inline constexpr char kIntegerText[] =
    "La conversión del valor varchar '%1' ha desbordado una columna int.";
// 155: the datepart, the function
inline constexpr char kUnknownDatePart[] = "'%1' no es una opción %2 reconocida.";
// 517
inline constexpr char kDateAddOverflow[] =
    "Al agregar un valor a una columna 'datetime' se ha producido un desbordamiento.";
// 535
inline constexpr char kDateDiffOverflow[] =
    "La función datediff produjo un desbordamiento. El número de partes de fecha que separan "
    "dos instancias de fecha u hora es demasiado grande. Intente usar datediff con una parte de "
    "fecha menos precisa.";
// 536: LEFT or RIGHT
inline constexpr char kInvalidLength[] =
    "Se pasó un parámetro de longitud no válido a la función %1.";
// 506: the escape text
inline constexpr char kInvalidEscape[] =
    "Se especificó el carácter de escape no válido \"%1\" en un predicado LIKE.";
// 550
inline constexpr char kOutsideView[] =
    "Error en el intento de inserción o actualización porque la vista de destino especifica "
    "WITH CHECK OPTION o abarca una vista que especifica WITH CHECK OPTION y una o varias filas "
    "resultantes de la operación no cumplían la restricción CHECK OPTION.";
// 4901: column, table
inline constexpr char kNotNullColumn[] =
    "ALTER TABLE solo permite agregar columnas que admitan valores NULL o que tengan una "
    "definición DEFAULT, o que sean columnas de identidad o de marca de tiempo; si no se cumple "
    "ninguna de estas condiciones, la tabla debe estar vacía. No se puede agregar la columna "
    "'%1' a la tabla '%2', que no está vacía, porque no cumple estas condiciones.";

} // namespace ado::servertext
