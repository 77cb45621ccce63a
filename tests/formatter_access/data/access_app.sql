Saved queries of an order-entry Access application, one per case after each marker line.
@@@@
SELECT Orders.OrderID, Orders.OrderDate, Customers.CompanyName, [Order Details].Quantity * [Order Details].UnitPrice AS LineTotal
FROM (Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID) INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID
WHERE Orders.OrderDate Between #1/1/2021# And #12/31/2021#
ORDER BY Orders.OrderDate DESC;
@@@@
SELECT c.CompanyName, IIf(Nz(Sum(o.Freight), 0) > 1000, "High", "Normal") AS FreightClass, Count(o.OrderID) AS Orders
FROM Customers AS c LEFT JOIN Orders AS o ON c.CustomerID = o.CustomerID
GROUP BY c.CompanyName
HAVING Count(o.OrderID) > 0;
@@@@
PARAMETERS [Forms]![frmReport]![txtFrom] DateTime, [Forms]![frmReport]![txtTo] DateTime;
SELECT o.OrderID, o.ShippedDate
FROM Orders AS o
WHERE o.ShippedDate >= [Forms]![frmReport]![txtFrom] AND o.ShippedDate < [Forms]![frmReport]![txtTo] + 1;
@@@@
PARAMETERS [Enter a country:] TEXT(50);
SELECT * FROM Customers WHERE Country = [Enter a country:] OR [Enter a country:] Is Null;
@@@@
TRANSFORM Sum([Order Details].Quantity) AS SumOfQuantity
SELECT Products.ProductName
FROM Products INNER JOIN (Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) ON Products.ProductID = [Order Details].ProductID
GROUP BY Products.ProductName
PIVOT Format([OrderDate], "mmm") IN ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec");
@@@@
TRANSFORM Count(*) AS Cnt
SELECT e.LastName, Count(*) AS Total
FROM Employees AS e INNER JOIN Orders AS o ON e.EmployeeID = o.EmployeeID
WHERE o.OrderDate >= #2021-01-01#
GROUP BY e.LastName
ORDER BY e.LastName
PIVOT Year(o.OrderDate);
@@@@
SELECT DISTINCTROW TOP 5 Products.ProductName, Products.UnitPrice FROM Products ORDER BY Products.UnitPrice DESC;
@@@@
SELECT DISTINCT Left([LastName], 1) AS Initial, Mid([FirstName] & " " & [LastName], 1, 20) AS FullName FROM Employees;
@@@@
SELECT o.OrderID, DateDiff("d", o.OrderDate, Nz(o.ShippedDate, Date())) AS DaysOpen, Format(o.OrderDate, "yyyy-mm-dd") AS Ordered
FROM Orders AS o
WHERE o.ShippedDate Is Null Or o.ShippedDate > DateAdd("m", -1, Now());
@@@@
SELECT Customers.CustomerID FROM Customers WHERE NOT EXISTS (SELECT * FROM Orders WHERE Orders.CustomerID = Customers.CustomerID);
@@@@
SELECT p.ProductName FROM Products AS p WHERE p.CategoryID IN (1, 2, 5) AND p.ProductName Like "Ch*" AND p.UnitPrice > (SELECT Avg(UnitPrice) FROM Products);
@@@@
SELECT City FROM Customers UNION SELECT City FROM Suppliers ORDER BY City;
@@@@
SELECT CompanyName, "Customer" AS Kind FROM Customers UNION ALL SELECT CompanyName, "Supplier" FROM Suppliers;
@@@@
SELECT Orders.* INTO OrdersArchive FROM Orders WHERE OrderDate < #1/1/2015#;
@@@@
INSERT INTO Customers (CustomerID, CompanyName, Country) VALUES ("ALFKI", "Alfreds Futterkiste", "Germany");
@@@@
INSERT INTO OrdersArchive SELECT * FROM Orders WHERE Year(OrderDate) = 2014;
@@@@
UPDATE Products SET UnitPrice = UnitPrice * 1.1, Discontinued = False WHERE CategoryID = 2 AND UnitsInStock > 0;
@@@@
UPDATE Orders INNER JOIN Customers ON Orders.CustomerID = Customers.CustomerID SET Orders.ShipCountry = Customers.Country WHERE Orders.ShipCountry Is Null;
@@@@
DELETE FROM Orders WHERE OrderDate < #1/1/2010# AND ShippedDate Is Not Null;
@@@@
DELETE [Order Details].* FROM [Order Details] WHERE OrderID Not In (SELECT OrderID FROM Orders);
@@@@
CREATE TABLE Suppliers (SupplierID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, CompanyName TEXT(40) NOT NULL, Phone TEXT(24), Notes MEMO, Active YESNO, Rating NUMERIC(5, 2));
@@@@
CREATE TABLE [Order Details] (OrderID INTEGER NOT NULL, ProductID INTEGER NOT NULL, UnitPrice CURRENCY, Quantity SMALLINT, CONSTRAINT pkOD PRIMARY KEY (OrderID, ProductID), CONSTRAINT fkOrder FOREIGN KEY (OrderID) REFERENCES Orders (OrderID));
@@@@
ALTER TABLE Customers ADD Email TEXT(100), VIP BIT;
@@@@
DROP TABLE TempImport;
@@@@
SELECT CASE WHEN Quantity > 10 THEN 'bulk' ELSE 'single' END AS Kind FROM [Order Details];
@@@@
SELECT p.ProductName, p.UnitPrice ^ 2 AS PriceSquared, (p.UnitsInStock Mod 12) AS Loose, p.Discount % AS Pct, Int(p.UnitPrice * 100) / 100 AS Rounded
FROM Products AS p
WHERE p.Discount % > 0 AND Val(p.SupplierCode) Mod 10 = 3;
@@@@
SELECT Customers.CustomerID, Customers.CompanyName FROM Customers IN 'C:\Data\Archive.mdb' WHERE Customers.Country = "Germany" ORDER BY Customers.CompanyName WITH OWNERACCESS OPTION;
@@@@
INSERT INTO OrdersArchive IN 'C:\Data\Archive.mdb' SELECT * FROM Orders WHERE OrderDate < #1/1/2015#;
@@@@
INSERT INTO (SELECT CustomerID, CompanyName, Country FROM Customers WHERE Country = "Germany")
VALUES ("KOENE", "Königlich Essen", "Germany");
@@@@
INSERT (SELECT o.OrderID, o.ShipVia FROM Orders AS o) SELECT n.OrderID, n.ShipVia FROM NewOrders AS n WITH OWNERACCESS OPTION;
@@@@
UPDATE Orders INNER JOIN Customers ON Orders.CustomerID = Customers.CustomerID SET Orders.ShipCountry = Customers.Country
WHERE Orders.ShipCountry Is Null WITH OWNERACCESS OPTION;
@@@@
SELECT c.* INTO [Customers Backup] FROM Customers AS c WHERE c.Country = "USA";
@@@@
PARAMETERS [Start Date] DateTime, [Days] Short;
SELECT o.OrderID, o.OrderDate FROM Orders AS o WHERE o.OrderDate Between [Start Date] And DateAdd("d", [Days], [Start Date]) ORDER BY o.OrderDate;
@@@@
TRANSFORM Sum(CCur([Order Details].UnitPrice*[Quantity]*(1-[Discount])/100)*100) AS ProductAmount
SELECT Products.ProductName, Orders.CustomerID
FROM Products INNER JOIN (Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) ON Products.ProductID = [Order Details].ProductID
WHERE Orders.OrderDate Between #1/1/2021# And #12/31/2021#
GROUP BY Products.ProductName, Orders.CustomerID
PIVOT "Qtr " & Format([OrderDate], "q");
@@@@
SELECT e.LastName, m.LastName AS Manager, d.DeptName, l.City
FROM ((Employees AS e LEFT JOIN Employees AS m ON e.ReportsTo = m.EmployeeID) INNER JOIN Departments AS d ON e.DeptID = d.DeptID) LEFT JOIN Locations AS l ON d.LocationID = l.LocationID
WHERE e.LastName Like "*" & [Enter part of a name] & "*";
@@@@
SELECT TOP 10 PERCENT p.ProductName, p.UnitPrice FROM Products AS p WHERE p.Discontinued = False ORDER BY p.UnitPrice DESC;
@@@@
SELECT c.CustomerID, Nz(DSum("Amount", "Payments", "CustID='" & [c].[CustomerID] & "'"), 0) AS Paid, IIf([c].[Active], "Yes", "No") AS IsActive,
(SELECT Count(*) FROM Orders WHERE Orders.CustomerID = c.CustomerID) AS OrderCount
FROM Customers AS c
WHERE c.Created >= #2021-01-01 00:00:00# And c.Name <> "O'Brien";
@@@@
SELECT DISTINCTROW Customers.CompanyName, Sum([Order Details].Quantity) AS TotalQty
FROM Customers INNER JOIN (Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) ON Customers.CustomerID = Orders.CustomerID
GROUP BY Customers.CompanyName
HAVING Sum([Order Details].Quantity) > 100
ORDER BY Sum([Order Details].Quantity) DESC;
@@@@
UPDATE Products SET UnitPrice = DLookUp("NewPrice", "PriceList", "ProductID=" & [ProductID]) WHERE ProductID In (SELECT ProductID FROM PriceList);
@@@@
SELECT Year([OrderDate]) AS Yr, Format([OrderDate], "mmm") AS Mon, Sum(Amount) AS Total, First(ShipName) AS FirstShip, Last(ShipName) AS LastShip, StDev(Freight) AS FreightDev
FROM Orders
GROUP BY Year([OrderDate]), Format([OrderDate], "mmm"), Month([OrderDate])
ORDER BY Year([OrderDate]), Month([OrderDate]);
@@@@
SELECT * FROM Orders WHERE ShipRegion In ("WA", "OR") And Freight Not Between 10 And 50 And ShippedDate Is Not Null And OrderDate > Date() - 30;
@@@@
PARAMETERS [Forms]![frmMain]![cboYear] Short;
SELECT Count(*) AS n FROM (SELECT DISTINCT City FROM Customers WHERE Year(Created) = [Forms]![frmMain]![cboYear]) AS x;
@@@@
SELECT TOP 1 * FROM Quotes ORDER BY Rnd([QuoteID]);
@@@@
SELECT Customers.*, [Orders].[Order Date] FROM Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID WHERE [Orders].[Order Date] >= DateSerial(Year(Date()), Month(Date()), 1);
@@@@
INSERT INTO [Sales Summary] (Region, Total) SELECT Region, Sum(Amount) FROM Sales GROUP BY Region;
@@@@
SELECT od.OrderID, od.Quantity FROM [Order Details] AS od WHERE od.Quantity Mod 2 = 0 And od.Discount > 0;
@@@@
SELECT Customers.[Customer ID], Customers.[Company Name], IIf(IsNull([Orders].[Order Date]), "Never", Format([Orders].[Order Date], "yyyy-mm-dd")) AS [Last Order], Nz(DSum("[Amount]", "Payments", "[Customer ID]=" & [Customers].[Customer ID]), 0) AS Paid
FROM Customers LEFT JOIN Orders ON Customers.[Customer ID] = Orders.[Customer ID]
WHERE Customers.Active = True AND Orders.[Order Date] Between #1/1/2023# And #12/31/2023#
ORDER BY Customers.[Company Name];
@@@@
SELECT o.OrderID, c.CompanyName, e.LastName, s.ShipperName
FROM ((Orders AS o INNER JOIN Customers AS c ON o.CustomerID = c.CustomerID) INNER JOIN Employees AS e ON o.EmployeeID = e.EmployeeID) LEFT JOIN Shippers AS s ON o.ShipVia = s.ShipperID
WHERE o.ShippedDate Is Null AND o.RequiredDate < Date() + 7;
@@@@
TRANSFORM Sum([Order Details].Quantity * [Order Details].UnitPrice) AS Revenue
SELECT Products.CategoryID, Products.ProductName
FROM Products INNER JOIN [Order Details] ON Products.ProductID = [Order Details].ProductID
GROUP BY Products.CategoryID, Products.ProductName
PIVOT Format([Order Details].OrderDate, "mmm") In ("Jan","Feb","Mar","Apr");
@@@@
PARAMETERS [Start Date] DateTime, [End Date] DateTime;
SELECT * FROM Orders WHERE OrderDate BETWEEN [Start Date] AND [End Date];
@@@@
SELECT DISTINCTROW TOP 10 PERCENT Products.ProductName, Products.UnitPrice
FROM Products
ORDER BY Products.UnitPrice DESC;
@@@@
UPDATE Products INNER JOIN Suppliers ON Products.SupplierID = Suppliers.SupplierID SET Products.UnitPrice = [UnitPrice]*1.1
WHERE Suppliers.Country = "Germany";
@@@@
DELETE Orders.* FROM Orders WHERE Orders.OrderDate < DateAdd("yyyy", -5, Date());
@@@@
INSERT INTO ArchivedOrders ( OrderID, CustomerID, OrderDate )
SELECT Orders.OrderID, Orders.CustomerID, Orders.OrderDate FROM Orders WHERE Year([OrderDate]) < 2018;
@@@@
SELECT Employees.LastName, DLookUp("[Title]", "Titles", "[TitleID]=" & [Employees]![TitleID]) AS TitleText, Forms!frmMain!txtFilter AS Filter
FROM Employees
WHERE Employees.LastName Like "S*" OR Employees.LastName Like [Forms]![frmSearch]![txtName] & "*";
@@@@
SELECT Count(*) AS N, Sum(IIf([Discontinued], 1, 0)) AS Disc, Avg(UnitPrice) AS AvgPrice, Switch([UnitPrice] < 10, "cheap", [UnitPrice] < 50, "mid", True, "dear") AS Band
FROM Products
GROUP BY Switch([UnitPrice] < 10, "cheap", [UnitPrice] < 50, "mid", True, "dear")
HAVING Count(*) > 1;
@@@@
SELECT Orders.CustomerID FROM Orders
UNION ALL
SELECT Customers.CustomerID FROM Customers IN 'C:\Data\Old.mdb';
@@@@
CREATE TABLE tblLog (LogID COUNTER CONSTRAINT pkLog PRIMARY KEY, LoggedAt DATETIME, Msg TEXT(255), Amount CURRENCY, Flag YESNO);
ALTER TABLE tblLog ADD COLUMN UserName TEXT(50);
DROP TABLE tblTemp;
@@@@
SELECT q.* FROM (SELECT CustomerID, Max(OrderDate) AS LastOrder FROM Orders GROUP BY CustomerID) AS q WHERE q.LastOrder < #2020-06-30 13:45:00#;
@@@@
SELECT [First Name] & " " & [Last Name] AS FullName, Mid([Phone], 2, 3) AS Area, CStr([ID]) & "-" & Format(Now(), "yyyymmdd") AS Tag
FROM [Contacts list]
WHERE [Phone] Not Like "(555)*" AND Len(Trim([Email])) > 0;
@@@@
SELECT * FROM Orders WHERE CustomerID IN (SELECT CustomerID FROM Customers WHERE Country = "UK") WITH OWNERACCESS OPTION;
@@@@
SELECT [Customers].[CustomerID], [Customers].[CompanyName], IIf(IsNull([Orders].[ShippedDate]), "Pending", "Shipped") AS ShipStatus, Nz([Orders].[Freight], 0) AS Freight
FROM Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID
WHERE Orders.OrderDate BETWEEN #1/1/2023# AND #12/31/2023#
ORDER BY Customers.CompanyName;
@@@@
SELECT o.OrderID, c.CompanyName, e.LastName, DLookUp("[CategoryName]", "Categories", "[CategoryID]=" & p.CategoryID) AS Category
FROM ((Orders AS o INNER JOIN Customers AS c ON o.CustomerID = c.CustomerID) INNER JOIN Employees AS e ON o.EmployeeID = e.EmployeeID) LEFT JOIN Products AS p ON o.ProductID = p.ProductID;
@@@@
PARAMETERS [Start Date] DateTime, [End Date] DateTime;
SELECT Orders.OrderID, Orders.OrderDate, Format([OrderDate], "yyyy-mm") AS OrderMonth
FROM Orders
WHERE Orders.OrderDate >= [Start Date] AND Orders.OrderDate < [End Date] + 1;
@@@@
TRANSFORM Sum([Order Details].Quantity * [Order Details].UnitPrice) AS Revenue
SELECT Products.ProductName
FROM Products INNER JOIN [Order Details] ON Products.ProductID = [Order Details].ProductID
GROUP BY Products.ProductName
PIVOT Format([Order Details].OrderDate, "mmm") IN ("Jan", "Feb", "Mar");
@@@@
SELECT TOP 10 PERCENT CustomerID, Sum(Freight) AS TotalFreight FROM Orders GROUP BY CustomerID HAVING Sum(Freight) > 100 ORDER BY Sum(Freight) DESC;
@@@@
SELECT DISTINCTROW Customers.CompanyName FROM Customers WHERE Customers.CustomerID IN (SELECT CustomerID FROM Orders WHERE Year(OrderDate) = 2023);
@@@@
SELECT q.CustomerID, q.OrderCount FROM (SELECT CustomerID, Count(*) AS OrderCount FROM Orders GROUP BY CustomerID) AS q WHERE q.OrderCount > 5;
@@@@
SELECT t.Region, t.Total FROM (SELECT Customers.Region, Sum(Orders.Freight) AS Total FROM Customers INNER JOIN Orders ON Customers.CustomerID = Orders.CustomerID GROUP BY Customers.Region) AS t ORDER BY t.Total DESC;
@@@@
UPDATE Products SET Products.UnitPrice = [UnitPrice] * 1.05 WHERE Products.Discontinued = False;
@@@@
DELETE * FROM [Order Details] WHERE OrderID IN (SELECT OrderID FROM Orders WHERE OrderDate < #1/1/2010#);
@@@@
INSERT INTO ArchivedOrders (OrderID, CustomerID, OrderDate) SELECT OrderID, CustomerID, OrderDate FROM Orders WHERE OrderDate < DateAdd("yyyy", -5, Date());
@@@@
SELECT Orders.* INTO OrdersBackup FROM Orders;
@@@@
CREATE TABLE Suppliers2 (SupplierID COUNTER CONSTRAINT PK_Sup PRIMARY KEY, CompanyName TEXT(40) NOT NULL, Phone TEXT(24), Active YESNO);
@@@@
ALTER TABLE Suppliers2 ADD COLUMN Fax TEXT(24);
@@@@
ALTER TABLE Suppliers2 DROP COLUMN Fax;
@@@@
ALTER TABLE Suppliers2 ALTER COLUMN Phone TEXT(30);
@@@@
ALTER TABLE Orders ADD CONSTRAINT FK_Sup FOREIGN KEY (SupplierID) REFERENCES Suppliers2 (SupplierID);
@@@@
DROP TABLE Suppliers2;
@@@@
SELECT CustomerID FROM Customers UNION ALL SELECT SupplierID FROM Suppliers;
@@@@
SELECT Switch([Freight] < 10, "Low", [Freight] < 100, "Mid", True, "High") AS Band, Count(*) FROM Orders GROUP BY Switch([Freight] < 10, "Low", [Freight] < 100, "Mid", True, "High");
@@@@
ALTER TABLE Orders DROP CONSTRAINT FK_Sup;
